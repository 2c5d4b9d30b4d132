#include "script/xml/SaxState.h"

#include <utility>

namespace qo::script {
namespace {

class TextTag final : public ISAXStateImpl {
public:
    TextTag(Repeat repeat, TextReceiver receiver) noexcept
        : m_repeat(repeat), m_receiver(std::move(receiver)) {}

    void Start(const xercesc::AttributeList&) override {
        if (m_repeat == Repeat::Replaces)
            m_text.clear();
    }
    void Characters(std::wstring_view text) override { m_text += text; }
    void End() override { m_receiver(m_text); }

private:
    Repeat m_repeat;
    TextReceiver m_receiver;
    std::wstring m_text;
};

}  // namespace

ComPtr<ISAXState> ISAXStateImpl::GetChildState(std::wstring_view name) {
    const auto found = m_children.find(name);
    return found == m_children.end() ? nullptr : found->second;
}

void ISAXStateImpl::AddChildState(std::wstring_view name, ComPtr<ISAXState> state) {
    m_children[std::wstring(name)] = std::move(state);
}

void ISAXStateImpl::AddTextChild(std::wstring_view name, Repeat repeat, TextReceiver receiver) {
    AddChildState(name, MakeCom<TextTag>(repeat, std::move(receiver)));
}

bool ParseXmlBool(std::wstring_view text, bool& value) {
    if (text != L"true" && text != L"false")
        return false;
    value = text == L"true";
    return true;
}

}  // namespace qo::script
