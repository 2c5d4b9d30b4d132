/*
 * Implements the states that a parse passes through. A parent finds the state for a child by name,
 * and a child for text gathers the pieces and gives them to a receiver. Who triggers that depends
 * on the repeat mode: the child's own end when repeats replace each other, the parent's end when
 * they run together.
 */
#include "script/xml/SaxState.h"

#include <utility>

#include <xercesc/sax/SAXException.hpp>

namespace qo::script {
namespace {

// One object serves all repeats of its element, which is what lets their texts run together.
class TextTag final : public RefCounted<ISAXState> {
    using Repeat = ISAXStateImpl::Repeat;
    using TextReceiver = ISAXStateImpl::TextReceiver;

public:
    TextTag(std::wstring_view name, Repeat repeat, TextReceiver receiver)
        : m_name(name), m_repeat(repeat), m_receiver(std::move(receiver)) {}

    ComPtr<ISAXState> GetChildState(std::wstring_view child) override {
        RefuseText(L"The value of " + m_name + L" holds the element " + std::wstring(child) +
                   L", where only text may stand.");
    }
    void Start(const xercesc::AttributeList&) override {
        // When repeats append, the text stays: "ab" and then "cd" reach the receiver as "abcd".
        if (m_repeat == Repeat::Replaces)
            m_text.clear();
    }
    void Characters(std::wstring_view text) override { m_text += text; }
    void End() override {
        // An empty element hands over an empty text, so the receiver hears of it as well.
        if (m_repeat == Repeat::Replaces)
            m_receiver(m_text);
        else
            m_ended = true;
    }

    // What all repeats gave, if there was one.
    void HandOver() {
        // Taking the flag back keeps a parent that ends again without this child from calling the
        // receiver.
        if (std::exchange(m_ended, false))
            m_receiver(m_text);
    }

private:
    std::wstring m_name;
    Repeat m_repeat;
    TextReceiver m_receiver;
    std::wstring m_text;
    bool m_ended = false;
};

}  // namespace

ComPtr<ISAXState> ISAXStateImpl::GetChildState(std::wstring_view name) {
    const auto found = m_children.find(name);
    return found == m_children.end() ? nullptr : found->second;
}

void ISAXStateImpl::AddChildState(std::wstring_view name, ComPtr<ISAXState> state) {
    m_children[std::wstring(name)] = std::move(state);
}

void ISAXStateImpl::End() {
    for (const auto& handOver : m_handOvers)
        handOver();
    Ended();
}

void ISAXStateImpl::AddTextChild(std::wstring_view name, Repeat repeat, TextReceiver receiver) {
    const auto child = MakeCom<TextTag>(name, repeat, std::move(receiver));
    AddChildState(name, child);
    // The callback holds its own reference to the child, so it stays valid even if the name is
    // later given to another state.
    if (repeat == Repeat::Appends)
        m_handOvers.emplace_back([child] { child->HandOver(); });
}

void RefuseText(const std::wstring& why) {
    throw xercesc::SAXException(why.c_str());
}

bool ParseXmlBool(std::wstring_view text, bool& value) {
    // Nothing is trimmed or folded: "True", "1" and " true" all fail.
    if (text != L"true" && text != L"false")
        return false;
    value = text == L"true";
    return true;
}

}  // namespace qo::script
