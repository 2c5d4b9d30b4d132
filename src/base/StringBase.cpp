#include "base/StringBase.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/CodePage.h"
#include "base/Exceptions.h"
#include "base/SafeInteger.h"
#include "base/TaskMemory.h"

namespace qo::pkl {
namespace {

constexpr char kSource[] = "StringBase";

template <class Char>
std::uint32_t BlockBytes(std::uint32_t capacity) {
    const std::uint32_t units = SafeInteger::Add(capacity, 1);
    return sizeof(Char) == 1 ? units : SafeInteger::Double(units);
}

template <class Char>
std::uint32_t LengthOf(std::basic_string_view<Char> text) {
    return NumericCast<std::uint32_t>(text.size());
}

template <class Char>
std::basic_string_view<Char> Clip(std::basic_string_view<Char> text, std::uint32_t pos, std::uint32_t count,
                                  std::uint32_t line) {
    if (pos > text.size())
        Raise<exception::OutOfRange2>(kSource, line, "String offset out of range");
    return text.substr(pos, count);
}

std::wstring ToOtherWidth(std::string_view text, std::string_view locale) {
    return osdep::AnsiToWide(text, locale);
}

std::string ToOtherWidth(std::wstring_view text, std::string_view locale) {
    return osdep::WideToAnsi(text, locale);
}

}  // namespace

template <class Char>
BasicString<Char>::BasicString(TextView head, TextView tail) {
    static_assert(offsetof(BasicString, m_begin) == 0 && offsetof(BasicString, m_end) == sizeof(Char*) &&
                  offsetof(BasicString, m_capacityEnd) == 2 * sizeof(Char*));

    Reallocate(SafeInteger::Add(LengthOf(head), LengthOf(tail)));
    std::ranges::copy(tail, std::ranges::copy(head, m_begin).out);
    SetLength(Capacity());
}

template <class Char>
BasicString<Char>::BasicString(Size count, Char unit) {
    Reallocate(count);
    std::fill_n(m_begin, count, unit);
    SetLength(count);
}

template <class Char>
BasicString<Char> BasicString<Char>::Converted(std::basic_string_view<Other> text, std::string_view locale) {
    return BasicString(TextView(ToOtherWidth(text, locale)));
}

template <class Char>
BasicString<Char>::~BasicString() {
    TaskMemFree(std::exchange(m_begin, nullptr));
}

template <class Char>
BasicString<Char>& BasicString<Char>::operator=(TextView text) {
    const Size length = LengthOf(text);
    // A text that lies in our own block is never longer than the capacity, so growing cannot move it.
    if (length > Capacity() || !m_begin)
        Reallocate(length);
    std::char_traits<Char>::move(m_begin, text.data(), length);
    SetLength(length);
    ShrinkIfSparse();
    return *this;
}

template <class Char>
BasicString<Char>& BasicString<Char>::Append(TextView text) {
    const bool isOwn = Holds(text);
    const std::ptrdiff_t offset = isOwn ? text.data() - m_begin : 0;
    Char* target = Extend(LengthOf(text));
    std::copy_n(isOwn ? m_begin + offset : text.data(), text.size(), target);
    return *this;
}

template <class Char>
BasicString<Char>& BasicString<Char>::Append(Size count, Char unit) {
    std::fill_n(Extend(count), count, unit);
    return *this;
}

template <class Char>
void BasicString<Char>::Resize(Size length, Char unit) {
    if (length < Length())
        Erase(length);
    else
        Append(length - Length(), unit);
}

template <class Char>
BasicString<Char>& BasicString<Char>::Erase(Size pos, Size count) {
    Splice(pos, LengthOf(Clip(View(), pos, count, 1215)), {});
    ShrinkIfSparse();
    return *this;
}

template <class Char>
BasicString<Char>& BasicString<Char>::Replace(Size pos, Size count, TextView source, Size sourcePos,
                                              Size sourceCount) {
    const Size removed = LengthOf(Clip(View(), pos, count, 1247));
    const TextView text = Clip(source, sourcePos, sourceCount, 1247);
    if (Length() - removed + text.size() >= npos)
        Raise<exception::BoundExceeded2>(kSource, 1253, "Resulting string too large");

    if (Holds(text))
        Splice(pos, removed, BasicString(text));
    else
        Splice(pos, removed, text);
    if (text.size() != removed)
        ShrinkIfSparse();
    return *this;
}

template <class Char>
BasicString<Char> BasicString<Char>::Substring(Size pos, Size count) const {
    const TextView text = Slice(pos, count);
    // Only npos means "to the end"; any other count has to give an end that can be expressed.
    if (count != npos)
        SafeInteger::Add(pos, count);
    return BasicString(text);
}

template <class Char>
auto BasicString<Char>::Copy(Char* destination, Size count, Size pos) const -> Size {
    const TextView text = Clip(View(), pos, count, 1043);
    std::ranges::copy(text, destination);
    return LengthOf(text);
}

template <class Char>
std::int32_t BasicString<Char>::Compare(const Char* text) const {
    return std::clamp(CompareStringOrdinal(ViewOf(CStr()), ViewOf(text)), -1, 1);
}

template <class Char>
std::int32_t BasicString<Char>::CompareNoCase(Size pos, Size count, const Char* text, Size textCount) const {
    return CompareStringLocale(Slice(pos, count), textCount == npos ? ViewOf(text) : ViewOf(text, textCount));
}

template <class Char>
auto BasicString<Char>::Slice(Size pos, Size count) const -> TextView {
    return Clip(View(), pos, count, 627);
}

template <class Char>
bool BasicString<Char>::Holds(TextView text) const noexcept {
    const std::less<const Char*> before;
    return !before(text.data(), m_begin) && before(text.data(), m_end);
}

template <class Char>
void BasicString<Char>::UseBlock(void* block, Size length, Size capacity) noexcept {
    m_begin = static_cast<Char*>(block);
    m_capacityEnd = m_begin + capacity;
    SetLength(length);
}

template <class Char>
void BasicString<Char>::Reallocate(Size capacity) {
    const Size length = Length();
    UseBlock(TaskMemRealloc(m_begin, BlockBytes<Char>(capacity)), length, capacity);
}

template <class Char>
bool BasicString<Char>::TryReallocate(std::uint64_t capacity) noexcept {
    const Size length = Length();
    const std::uint64_t bytes = (capacity + 1) * sizeof(Char);
    void* block = std::in_range<Size>(bytes) ? TaskMemReallocNoThrow(m_begin, bytes) : nullptr;
    if (block)
        UseBlock(block, length, static_cast<Size>(capacity));
    return block != nullptr;
}

// The text has changed by now, so a block that cannot shrink is kept rather than reported.
template <class Char>
void BasicString<Char>::ShrinkIfSparse() noexcept {
    if (2 * std::uint64_t{Length()} < Capacity())
        TryReallocate(Length());
}

// Lengthens the text by `count` units and answers where they go.
template <class Char>
Char* BasicString<Char>::Extend(Size count) {
    const Size length = SafeInteger::Add(Length(), count);
    if ((length > Capacity() || !m_begin) && !TryReallocate(2 * std::uint64_t{length}))
        Reallocate(length);
    SetLength(length);
    return m_end - count;
}

// Puts `text`, which lies elsewhere, in the place of `count` units that exist.
template <class Char>
void BasicString<Char>::Splice(Size pos, Size count, TextView text) {
    const Size tailLength = Length() - pos - count;
    const Size length = pos + LengthOf(text) + tailLength;
    if (length > Capacity() || !m_begin)
        Reallocate(length);
    std::char_traits<Char>::move(m_begin + pos + text.size(), m_begin + pos + count, tailLength);
    std::ranges::copy(text, m_begin + pos);
    SetLength(length);
}

template <class Char>
void BasicString<Char>::SetLength(Size length) noexcept {
    m_end = m_begin + length;
    *m_end = kNul;
}

template class BasicString<wchar_t>;
template class BasicString<char>;

}  // namespace qo::pkl
