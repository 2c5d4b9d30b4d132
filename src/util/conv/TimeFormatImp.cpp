#include "util/conv/TimeFormatImp.h"

#include <algorithm>

#include "util/conv/TimeFieldRules.h"

// How TimeFormatImp cuts a pattern: into tokens, each a run of one field's letters or of literal characters,
// which writing formats one after another, and into items, each a field with the literal behind it, which
// texts are read by. And the factories of this format and of TimeFormatImp_1_3, which give one with its
// pattern set.
namespace qo::util::conv {

namespace {

constexpr std::size_t kDayOfYearLetters = 3;

// Both marker letters are one field.
wchar_t FieldOf(const FieldRule* rule) {
    return !rule ? L'\0' : rule->letter == L'P' ? kMarker : rule->letter;
}

template <class Format>
ComPtr<ITimeFormat> Create(std::wstring_view pattern, std::wstring_view letters) {
    ComPtr<ITimeFormat> format = MakeCom<Format>();
    format->SetPatternWithLetters(pattern, letters);
    return format;
}

}  // namespace

void TimeFormatImp::SetPattern(std::wstring_view pattern) {
    std::vector<Token> tokens;
    for (const wchar_t character : pattern) {
        const wchar_t field = FieldOf(FindRule(character, m_isOld));
        if (!tokens.empty() && (field ? tokens.back().field == field : tokens.back().text[0] == character))
            tokens.back().text += character;
        else
            tokens.push_back({{character}, field});
    }
    m_tokens = std::move(tokens);
    ++m_patternCount;
    m_twelveHours = std::ranges::find(m_tokens, kMarker, &Token::field) != m_tokens.end();
    MakeItems();
}

void TimeFormatImp::MakeItems() {
    m_leadingLiteral.clear();
    m_items.clear();
    for (const Token& token : m_tokens) {
        if (!token.field) {
            (m_items.empty() ? m_leadingLiteral : m_items.back().literal) += token.text;
            continue;
        }
        const FieldRule* rule = FindRule(token.text[0], m_isOld);
        m_items.push_back({rule, token.text.size(), false, {}});
    }
    m_leadingLiteral.erase(0, m_leadingLiteral.find_first_not_of(kBlanks));
    if (!m_items.empty()) {
        std::wstring& trailing = m_items.back().literal;
        trailing.erase(trailing.find_last_not_of(kBlanks) + 1);
    }
    const auto isNumber = [](const Item& item) { return !IsMarker(item); };
    for (std::size_t i = 0; i + 1 < m_items.size(); ++i) {
        Item& item = m_items[i];
        Item& next = m_items[i + 1];
        if (!item.literal.empty() || !isNumber(item) || !isNumber(next))
            continue;
        item.fixedWidth = true;
        // A fraction behind the last of touching numbers may be as long as it is.
        next.fixedWidth = next.rule->letter != L'f';
    }
    const auto has = [&](auto isIt) { return std::ranges::any_of(m_items, isIt); };
    const bool dayOfYear =
        has([](const Item& item) { return item.rule->letter == L'D' && item.width >= kDayOfYearLetters; });
    const bool month = has([](const Item& item) { return item.rule->letter == L'M'; });
    m_shape = {m_items.size(), m_twelveHours, FractionMayLack(), dayOfYear, dayOfYear && !month};
    m_quick = IsQuick();
}

void TimeFormatImp::SetPatternWithLetters(std::wstring_view pattern, std::wstring_view letters) {
    std::wstring translated(pattern);
    for (wchar_t& character : translated) {
        if (const std::size_t index = letters.find(character); index < std::size(kFieldRules))
            if (FindRule(kFieldRules[index].letter, m_isOld))
                character = kFieldRules[index].letter;
    }
    SetPattern(translated);
}

bool TimeFormatImp::IsMarker(const Item& item) {
    return FieldOf(item.rule) == kMarker;
}

ComPtr<ITimeFormat> CreateTimeFormat(std::wstring_view pattern) {
    return Create<TimeFormatImp>(pattern, {});
}

ComPtr<ITimeFormat> CreateTimeFormatWithLetters(std::wstring_view pattern, std::wstring_view letters) {
    return Create<TimeFormatImp>(pattern, letters);
}

ComPtr<ITimeFormat> compatibility::CreateTimeFormat_1_3(std::wstring_view pattern) {
    return Create<TimeFormatImp_1_3>(pattern, {});
}

ComPtr<ITimeFormat> compatibility::CreateTimeFormatWithLetters_1_3(std::wstring_view pattern,
                                                                   std::wstring_view letters) {
    return Create<TimeFormatImp_1_3>(pattern, letters);
}

}  // namespace qo::util::conv
