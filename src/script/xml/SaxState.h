#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/sax/AttributeList.hpp>

#include "base/RefCounted.h"
#include "base/StringCompare.h"

namespace qo::script {

// Knows what to do with one kind of element. A tree of these states mirrors the document that is expected;
// one state may serve several elements of a parse.
class ISAXState {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    virtual void Start(const xercesc::AttributeList&) {}
    // The parser may hand over an element's text in several pieces.
    virtual void Characters(std::wstring_view) {}
    virtual void End() {}
    // Null skips the child with all that it holds.
    virtual ComPtr<ISAXState> GetChildState(std::wstring_view name) = 0;

protected:
    virtual ~ISAXState() = default;
};

// A state with a fixed set of children, whose names match without regard to case.
class ISAXStateImpl : public RefCounted<ISAXState> {
public:
    using TextReceiver = std::function<void(const std::wstring&)>;
    // What a second element of the same name hands over: both texts run together, or its own.
    enum class Repeat { Appends, Replaces };

    ComPtr<ISAXState> GetChildState(std::wstring_view name) override;
    // Hands the texts that run together to their receivers, then calls Ended.
    void End() final;

    // Replaces a child of the same name.
    void AddChildState(std::wstring_view name, ComPtr<ISAXState> state);
    // Adds a child that holds text, which the receiver gets whole: at the child's end when a repeat replaces
    // it, and once at this element's end, before Ended, when the repeats run together. So each repeat costs
    // only its own text. An element inside the text fails the parse, naming both elements: skipped, it would
    // take its text with it in silence.
    void AddTextChild(std::wstring_view name, Repeat repeat, TextReceiver receiver);

protected:
    // The element has ended, and its children have handed over their texts.
    virtual void Ended() {}

private:
    std::map<std::wstring, ComPtr<ISAXState>, pkl::NoCaseLess> m_children;
    std::vector<std::function<void()>> m_handOvers;  // Of the children whose repeats run together.
};

// Ends the parse as failed, with `why` as its reason: for a text that is sound XML, but that can't be read as
// the document that it claims to be.
[[noreturn]] void RefuseText(const std::wstring& why);

// Takes exactly "true" and "false". Any other text gives false and leaves `value` alone.
bool ParseXmlBool(std::wstring_view text, bool& value);

}  // namespace qo::script
