/*
 * Declares the script's view of a file's format settings. Most accessors are one-line overrides
 * that pass a pointer to an Impl member to a shared private helper. The choice of helper decides
 * how null, empty and overlong texts are treated, so a new setting should pick its helper by those
 * rules. The object adds no data members of its own, and reads and writes go straight to the file
 * object.
 */
#pragma once

#include "automation/interfaces/FileInterfaces.h"
#include "automation/wrapper/Wrapper.h"
#include "liroImpl/blocks/IFileImpl.h"

// The settings by which a data file is read. They live in the file object, so all formatters of a file agree.
class CFormatterInt final : public tWrapperInt<IFormatter, qo::qar::liroImpl::IFileImpl> {
public:
    using tWrapperInt::tWrapperInt;

    // The outcome depends on the settings at the time of the call, so set them before parsing.
    HRESULT ParseString(BSTR text, enumDataType dataType, VARIANT* result) override;
    HRESULT get_ByteOrder(LONG* result) override;
    HRESULT put_ByteOrder(LONG value) override;
    HRESULT get_CharacterFormat(LONG* result) override;
    // Unlike the other setters, this one can be refused with E_NOTIMPL as well as E_INVALIDARG.
    // The dispatch map has a row for each.
    HRESULT put_CharacterFormat(LONG value) override;
    HRESULT get_IgnoreEmptyLines(BOOL* result) override;
    // Takes an integer BOOL, in which every value but 0 means true.
    HRESULT put_IgnoreEmptyLines(BOOL value) override;

    // From here to TrimCharacters the setters use PutRequiredText: null gives E_POINTER and leaves
    // the setting alone, while an empty text is passed on. The text may have more than one
    // character.
    HRESULT get_Delimiters(BSTR* result) override { return GetText(result, &Impl::get_Delimiters); }
    HRESULT put_Delimiters(BSTR value) override { return PutRequiredText(value, &Impl::put_Delimiters); }
    HRESULT get_TimeFormat(BSTR* result) override { return GetText(result, &Impl::get_TimeFormat); }
    HRESULT put_TimeFormat(BSTR value) override { return PutRequiredText(value, &Impl::put_TimeFormat); }
    HRESULT get_LineFeeds(BSTR* result) override { return GetText(result, &Impl::get_LineFeeds); }
    HRESULT put_LineFeeds(BSTR value) override { return PutRequiredText(value, &Impl::put_LineFeeds); }
    HRESULT get_TrimCharacters(BSTR* result) override { return GetText(result, &Impl::get_TrimCharacters); }
    HRESULT put_TrimCharacters(BSTR value) override {
        return PutRequiredText(value, &Impl::put_TrimCharacters);
    }
    // For CommentSign and NoValueSign a null text is as good as an empty one, hence PutText.
    // Despite the word Sign in their names these are whole texts, not limited to one character.
    HRESULT get_CommentSign(BSTR* result) override { return GetText(result, &Impl::get_CommentSign); }
    HRESULT put_CommentSign(BSTR value) override { return PutText(value, &Impl::put_CommentSign); }
    HRESULT get_NoValueSign(BSTR* result) override { return GetText(result, &Impl::get_NoValueSign); }
    HRESULT put_NoValueSign(BSTR value) override { return PutText(value, &Impl::put_NoValueSign); }

    // From here on the file object stores a single wchar_t. The setters refuse two or more
    // characters, and both null and empty store L'\0'.
    HRESULT get_StringSign(BSTR* result) override { return GetSign(result, &Impl::get_StringSign); }
    HRESULT put_StringSign(BSTR value) override { return PutSign(value, &Impl::put_StringSign); }
    HRESULT get_DecimalPoint(BSTR* result) override { return GetSign(result, &Impl::get_DecimalPoint); }
    HRESULT put_DecimalPoint(BSTR value) override { return PutSign(value, &Impl::put_DecimalPoint); }
    HRESULT get_ThousandSeparator(BSTR* result) override {
        return GetSign(result, &Impl::get_ThousandSeparator);
    }
    HRESULT put_ThousandSeparator(BSTR value) override {
        return PutSign(value, &Impl::put_ThousandSeparator);
    }
    HRESULT get_ExponentSeparator(BSTR* result) override {
        return GetSign(result, &Impl::get_ExponentSeparator);
    }
    HRESULT put_ExponentSeparator(BSTR value) override {
        return PutSign(value, &Impl::put_ExponentSeparator);
    }

private:
    // Private here, yet still reached through the virtual call from the base class.
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    // Takes a pointer to a const getter that returns its text by value, so the answer does not
    // depend on a buffer inside the file object.
    HRESULT GetText(BSTR* result, StringBase (Impl::*getter)() const) noexcept;
    HRESULT PutText(BSTR value, void (Impl::*setter)(const StringBase&)) noexcept;
    // Refuses a null text, which PutText takes for the empty one.
    HRESULT PutRequiredText(BSTR value, void (Impl::*setter)(const StringBase&)) noexcept;

    // A sign is a text of one character, or the empty text for none.
    HRESULT GetSign(BSTR* result, wchar_t (Impl::*getter)() const) noexcept;
    // The length is checked before the setter runs, so a refused text leaves the old sign in
    // place.
    HRESULT PutSign(BSTR value, void (Impl::*setter)(wchar_t)) noexcept;

    // Its body is in the .cpp file, so it can be used only there. The inline setters above
    // therefore go through the helpers that are not templates.
    template <class Setter, class Value>
    HRESULT Put(Setter setter, const Value& value) noexcept;
};
