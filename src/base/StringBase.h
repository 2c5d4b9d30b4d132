#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/StringCompare.h"

namespace qo::pkl {

// Text in one block of task memory; use it as StringBase (UTF-16) or NarrowString (code-page bytes).
//
// It crosses to the host, which knows the three pointers and may resize or free the block. The text is always
// NUL-terminated and may hold NULs itself; a null pointer means the empty text. An argument may point into
// the string that it is given to. A position beyond the length throws exception::OutOfRange2, a count is
// clipped, and a failed operation changes nothing.
//
// A string that another was move-constructed from reads as empty and can be used again, but owns no block
// until then, so it must not reach the host.
template <class Char>
class BasicString {
    using Other = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>;

public:
    using Size = std::uint32_t;
    using TextView = std::basic_string_view<Char>;

    static constexpr Size npos = 0xFFFFFFFF;

    BasicString() : BasicString(TextView()) {}
    BasicString(const Char* text) : BasicString(ViewOf(text)) {}
    explicit BasicString(TextView text) : BasicString(text, TextView()) {}
    BasicString(const Char* text, Size count) : BasicString(ViewOf(text, count)) {}
    template <std::same_as<Char> C>
    BasicString(const Char* first, const C* last) : BasicString(TextView(first, last)) {}
    BasicString(Size count, Char unit);
    BasicString(const BasicString& source, Size pos, Size count) : BasicString(source.Slice(pos, count)) {}
    BasicString(const BasicString& head, const BasicString& tail) : BasicString(head.View(), tail.View()) {}
    BasicString(TextView head, TextView tail);

    // From text of the other width, through the ANSI code page.
    explicit BasicString(std::basic_string_view<Other> text) : BasicString(Converted(text, {})) {}
    template <std::same_as<Other> C>
    explicit BasicString(const C* text) : BasicString(ViewOf(text)) {}
    template <std::same_as<Other> C>
    BasicString(const C* text, Size count) : BasicString(ViewOf(text, count)) {}
    template <std::same_as<Other> C>
    BasicString(const C* first, const C* last) : BasicString(std::basic_string_view<C>(first, last)) {}
    // The same through the code page of a locale that CodePage.h names.
    static BasicString Converted(std::basic_string_view<Other> text, std::string_view locale);

    // The empty text when there may be no memory for a block; like a string that was moved from.
    static BasicString WithoutBlock() noexcept { return BasicString(NoBlock()); }

    BasicString(const BasicString& other) : BasicString(other.View()) {}
    BasicString(BasicString&& other) noexcept { Swap(other); }
    ~BasicString();

    // Assigning, erasing and replacing keep the block while the text fills at least half of it.
    BasicString& operator=(TextView text);
    BasicString& operator=(const Char* text) {
        return text == m_begin && text ? *this : *this = ViewOf(text);
    }
    BasicString& operator=(const BasicString& other) { return this == &other ? *this : *this = other.View(); }
    BasicString& operator=(BasicString&& other) noexcept {
        Swap(other);
        return *this;
    }
    template <std::same_as<Other> C>
    BasicString& operator=(const C* text) {
        return *this = BasicString(text);
    }
    BasicString& Assign(const Char* text, Size count) { return *this = BasicString(text, count); }

    void Swap(BasicString& other) noexcept {
        std::swap(m_begin, other.m_begin);
        std::swap(m_end, other.m_end);
        std::swap(m_capacityEnd, other.m_capacityEnd);
    }

    const Char* CStr() const noexcept { return m_begin ? m_begin : &kNul; }
    const Char* End() const noexcept { return CStr() + Length(); }
    TextView View() const noexcept { return {CStr(), Length()}; }
    operator TextView() const noexcept { return View(); }
    const Char& operator[](Size index) const noexcept { return CStr()[index]; }
    Char& operator[](Size index) noexcept { return m_begin[index]; }
    Size Length() const noexcept { return static_cast<Size>(m_end - m_begin); }
    Size Capacity() const noexcept { return static_cast<Size>(m_capacityEnd - m_begin); }
    bool IsEmpty() const noexcept { return m_begin == m_end; }
    bool ContainsNul() const noexcept { return Find(kNul) != npos; }

    // A block that is too small grows to twice the new length.
    BasicString& Append(TextView text);
    BasicString& Append(Size count, Char unit);
    BasicString& Append(const Char* text, Size count = npos) { return Append(ViewOf(text).substr(0, count)); }
    BasicString& Append(const BasicString& source, Size pos, Size count) {
        return Append(source.Slice(pos, count));
    }
    BasicString& operator+=(TextView text) { return Append(text); }
    BasicString& operator+=(Char unit) { return Append(1, unit); }
    void PushBack(Char unit) { Append(1, unit); }
    void Resize(Size length, Char unit = kNul);

    BasicString& Erase(Size pos, Size count = npos);
    // Answers where the unit behind the erased ones now stands.
    template <std::same_as<Char> C>
    const Char* Erase(const C* first, const C* last) {
        const auto pos = static_cast<Size>(first - CStr());
        return Erase(pos, static_cast<Size>(last - first)).CStr() + pos;
    }
    BasicString& Replace(Size pos, Size count, TextView source, Size sourcePos = 0, Size sourceCount = npos);
    BasicString Substring(Size pos, Size count = npos) const;
    // Writes no NUL, and answers the number of units copied.
    Size Copy(Char* destination, Size count, Size pos = 0) const;

    // The searches answer a position or npos. No forward search finds anything at the end of the text, not
    // even an empty needle.
    Size Find(TextView needle, Size start = 0) const noexcept {
        return start < Length() ? Position(View().find(needle, start)) : npos;
    }
    Size Find(Char unit, Size start = 0) const noexcept { return Position(View().find(unit, start)); }
    Size FindFirstOf(TextView set, Size start = 0) const noexcept {
        return Position(View().find_first_of(set, start));
    }
    Size FindFirstNotOf(TextView set, Size start = 0) const noexcept {
        return Position(View().find_first_not_of(set, start));
    }
    Size FindLastOf(TextView set, Size start = npos) const noexcept {
        return Position(View().find_last_of(set, start));
    }
    Size FindLastOf(Char unit, Size start = npos) const noexcept { return ReverseFind(unit, start); }
    Size FindLastNotOf(TextView set, Size start = npos) const noexcept {
        return Position(View().find_last_not_of(set, start));
    }
    Size FindLastNotOf(Char unit, Size start = npos) const noexcept {
        return Position(View().find_last_not_of(unit, start));
    }
    Size ReverseFind(TextView needle, Size start = npos) const noexcept {
        return Position(View().rfind(needle, start));
    }
    Size ReverseFind(Char unit, Size start = npos) const noexcept {
        return Position(View().rfind(unit, start));
    }

    // Against a pointer, this string too is read only up to its first NUL. Compare and == go unit by unit;
    // the NoCase forms follow the user's locale.
    std::int32_t Compare(TextView text) const { return CompareStringOrdinal(View(), text); }
    std::int32_t Compare(const Char* text) const;
    std::int32_t CompareNoCase(TextView text) const { return CompareStringLocale(View(), text); }
    std::int32_t CompareNoCase(const Char* text) const { return CompareStringLocale(CStr(), text); }
    std::int32_t CompareNoCase(Size pos, Size count, const Char* text, Size textCount = npos) const;
    bool LessNoCase(const auto& text) const { return CompareNoCase(text) < 0; }
    bool EqualsNoCase(const auto& text) const { return CompareNoCase(text) == 0; }
    bool NotEqualsNoCase(const auto& text) const { return CompareNoCase(text) != 0; }
    bool GreaterNoCase(const auto& text) const { return CompareNoCase(text) > 0; }

    friend bool operator==(const BasicString& a, const BasicString& b) noexcept {
        return a.View() == b.View();
    }
    friend bool operator==(const BasicString& a, TextView b) noexcept { return a.View() == b; }
    friend bool operator==(const BasicString& a, const Char* b) noexcept { return a.View() == ViewOf(b); }

    friend BasicString operator+(const BasicString& a, const BasicString& b) { return {a.View(), b.View()}; }
    friend BasicString operator+(const BasicString& a, TextView b) { return {a.View(), b}; }
    friend BasicString operator+(const BasicString& a, const Char* b) { return {a.View(), ViewOf(b)}; }
    friend BasicString operator+(const Char* a, const BasicString& b) { return {ViewOf(a), b.View()}; }

private:
    static constexpr Char kNul = 0;

    struct NoBlock {};
    explicit BasicString(NoBlock) noexcept {}

    template <class C>
    static std::basic_string_view<C> ViewOf(const C* text) noexcept {
        return text ? std::basic_string_view<C>(text) : std::basic_string_view<C>();
    }
    template <class C>
    static std::basic_string_view<C> ViewOf(const C* text, Size count) noexcept {
        return {text, text ? count : 0};
    }
    static Size Position(std::size_t found) noexcept { return static_cast<Size>(found); }

    TextView Slice(Size pos, Size count) const;
    bool Holds(TextView text) const noexcept;
    void UseBlock(void* block, Size length, Size capacity) noexcept;
    void Reallocate(Size capacity);
    bool TryReallocate(std::uint64_t capacity) noexcept;
    void ShrinkIfSparse() noexcept;
    Char* Extend(Size count);
    void Splice(Size pos, Size count, TextView text);
    void SetLength(Size length) noexcept;

    Char* m_begin = nullptr;
    Char* m_end = nullptr;          // the terminating NUL
    Char* m_capacityEnd = nullptr;  // the last place that the NUL can take
};

extern template class BasicString<wchar_t>;
extern template class BasicString<char>;

using StringBase = BasicString<wchar_t>;
using NarrowString = BasicString<char>;

static_assert(sizeof(StringBase) == 3 * sizeof(void*) && std::is_standard_layout_v<StringBase>);

}  // namespace qo::pkl

using qo::pkl::StringBase;
