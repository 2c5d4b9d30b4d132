#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "core/ICoreControl.h"

namespace liro::standin::core {

// The library's counters, and the fault that a test has asked for.
class Control final : public ICoreControl {
public:
    static Control& Instance();

    // Every operation begins with this. It throws the fault's code, or is false for a null answer.
    bool Enter(std::string_view call);
    void NoteConfigurationRequest(std::wstring request);
    std::uint32_t BlockLimit() const { return m_blockLimit; }
    void CountObjects(int change) { m_liveObjects += change; }
    void CountUsers(int change) { m_users += change; }

    void SetFault(const Fault& fault) override;
    void LimitBlocks(std::uint32_t count) override { m_blockLimit = count; }
    void Reset() override;
    std::uint32_t Calls(std::string_view call) override;
    std::wstring LastConfigurationRequest() override;
    std::int64_t LiveObjects() override { return m_liveObjects; }
    std::int64_t Users() override { return m_users; }

private:
    std::atomic<std::int64_t> m_liveObjects = 0;
    std::atomic<std::int64_t> m_users = 0;
    std::atomic<std::uint32_t> m_blockLimit = UINT32_MAX;

    std::mutex m_mutex;  // for the rest
    Fault m_fault{.times = 0};
    std::map<std::string_view, std::uint32_t> m_calls;  // the names are literals
    std::wstring m_request;
};

}  // namespace liro::standin::core
