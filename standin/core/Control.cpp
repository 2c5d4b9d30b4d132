/*
 * Counts the calls into the library and makes chosen ones fail, with one shared instance for the
 * whole process. The mutex covers counting and the decision together, and a call that fails has
 * been counted too.
 */
#include "core/Control.h"

#include <utility>

#include "hostapi/QarException.h"

namespace liro::standin::core {

Control& Control::Instance() {
    static Control control;
    return control;
}

bool Control::Enter(std::string_view call) {
    const std::lock_guard lock(m_mutex);
    ++m_calls[call];
    ++m_calls[""];
    if (m_fault.times == 0 || (!m_fault.call.empty() && m_fault.call != call))
        return true;
    // Only matching calls use up `after` and then `times`: with 2 and 1, the first two pass, the
    // third fails and the fourth passes.
    if (m_fault.after > 0) {
        --m_fault.after;
        return true;
    }
    --m_fault.times;
    if (m_fault.code != 0)
        throw qo::qar::Exception(StringBase(call), m_fault.code);
    return false;
}

void Control::NoteConfigurationRequest(std::wstring request) {
    const std::lock_guard lock(m_mutex);
    m_request = std::move(request);
}

void Control::SetFault(const Fault& fault) {
    const std::lock_guard lock(m_mutex);
    m_fault = fault;
}

void Control::Reset() {
    const std::lock_guard lock(m_mutex);
    // m_liveObjects and m_users keep their counts: a decrement still to come would take a zeroed
    // one below 0.
    m_fault = {.times = 0};
    m_blockLimit = UINT32_MAX;
    m_calls.clear();
    m_request.clear();
}

std::uint32_t Control::Calls(std::string_view call) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_calls.find(call);
    return found == m_calls.end() ? 0 : found->second;
}

std::wstring Control::LastConfigurationRequest() {
    const std::lock_guard lock(m_mutex);
    return m_request;
}

}  // namespace liro::standin::core
