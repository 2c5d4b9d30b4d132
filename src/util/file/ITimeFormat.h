#pragma once

#include <cstdint>
#include <string_view>

#include "base/ComPtr.h"
#include "base/StringBase.h"
#include "util/file/TimeFields.h"

namespace qo::util::conv {

// Converts between text and calendar fields under a pattern such as "DD.MM.YYYY h:mm:ss.fff PP". A text that
// does not fit is no error: it yields a record that is no time.
class ITimeFormat {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    // Every pattern is accepted.
    virtual void SetPattern(std::wstring_view pattern) = 0;
    // For a pattern in other letters, which stand for Y, M, D, h, m, s, f, p and P in this order.
    virtual void SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) = 0;
    // Counts the patterns set, so that a reader can tell whether what it found under one still holds.
    virtual std::uint32_t PatternCount() const = 0;

    // Parsing reuses the format's buffers, so it soon allocates nothing. Narrow text is in Encoding::Ansi.
    virtual TimeFields Parse(std::wstring_view text) = 0;
    virtual TimeFields Parse(std::string_view text) = 0;
    virtual StringBase Format(const TimeFields& time) const = 0;

    TimeFields FromString(std::wstring_view text) { return Parse(text); }
    StringBase ToString(const TimeFields& time) const { return Format(time); }

protected:
    ~ITimeFormat() = default;
};

ComPtr<ITimeFormat> CreateTimeFormat(std::wstring_view pattern);
ComPtr<ITimeFormat> CreateTimeFormatWithLetters(std::wstring_view pattern, std::wstring_view letters);

// The format of plug-in versions up to 1.3, which knows neither am/pm nor two-digit years.
namespace compatibility {
ComPtr<ITimeFormat> CreateTimeFormat_1_3(std::wstring_view pattern);
ComPtr<ITimeFormat> CreateTimeFormatWithLetters_1_3(std::wstring_view pattern, std::wstring_view letters);
}  // namespace compatibility

}  // namespace qo::util::conv
