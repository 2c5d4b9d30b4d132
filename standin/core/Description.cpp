/*
 * Turns a description into a Store, line by line: WordsOf splits the line, and Reader picks a
 * method by the first word. Reader remembers the latest entity and instance, and later statements
 * add to them, so the order of the lines matters. A word that is missing or can't be converted
 * surfaces as a std::logic_error, for which ReadDescription reports the line's number.
 */
#include "core/Description.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "datacache/EnumDataType.h"
#include "datacache/ToTimeDa.h"

namespace liro::standin::core {
namespace {

using Words = std::vector<std::wstring>;

Words WordsOf(const std::string& line) {
    Words words;
    std::istringstream text(line);
    // No escape character, so that a path can stand in quotes.
    for (std::string word; text >> std::quoted(word, '"', '\0');)
        words.emplace_back(StringBase(std::string_view(word)).View());
    return words;
}

std::int32_t TypeOf(const std::wstring& word) {
    static const std::map<std::wstring, enumDataType> kTypes{
        {L"I8", eI8},     {L"I16", eI16}, {L"I32", eI32},       {L"I64", eI64},
        {L"Byte", eByte}, {L"U16", eU16}, {L"U32", eU32},       {L"U64", eU64},
        {L"R32", eR32},   {L"R64", eR64}, {L"String", eString}, {L"Time", eTime}};
    const auto found = kTypes.find(word);
    // Any number passes as a code; a word that does not begin with one makes std::stoi throw.
    return found == kTypes.end() ? std::stoi(word) : found->second;
}

Cell CellOf(std::int32_t type, const std::wstring& word) {
    Cell cell;
    // The last @ divides, so a@b@0 is the text a@b with flags 0, while a@b alone throws because b
    // is no number. A text that contains @ therefore needs flags of its own.
    const std::size_t at = word.rfind(L'@');
    const std::wstring text = word.substr(0, at);
    if (at != std::wstring::npos)
        cell.flags = static_cast<std::uint16_t>(std::stoi(word.substr(at + 1)));
    // The integer types share std::stoll, so a U64 above 9223372036854775807 throws
    // std::out_of_range.
    if (type == eTime)
        cell.value = DataCache::ToTimeDa(qo::pkl::NarrowString(std::wstring_view(text)).View()).GetValue();
    else if (type == eR32 || type == eR64)
        cell.value = std::stod(text);
    else if (type >= eI8 && type <= eU64)
        cell.value = std::int64_t{std::stoll(text)};
    else
        cell.value = text;
    return cell;
}

// The type stands at `typeAt`, and the values from `valuesAt` on.
std::shared_ptr<Series> SeriesOf(const Words& words, std::size_t typeAt, std::size_t valuesAt) {
    auto series = std::make_shared<Series>();
    series->type = TypeOf(words.at(typeAt));
    for (std::size_t i = valuesAt; i < words.size(); ++i)
        series->cells.push_back(CellOf(series->type, words[i]));
    return series;
}

// Fills a store, statement by statement. A missing word or a bad number throws std::logic_error.
class Reader {
public:
    explicit Reader(Store& store) : m_store(store) {}

    void Read(const Words& words) {
        static const std::map<std::wstring, void (Reader::*)(const Words&)> kStatements{
            {L"entity", &Reader::ReadEntity},     {L"attribute", &Reader::ReadAttribute},
            {L"relation", &Reader::ReadRelation}, {L"instance", &Reader::ReadInstance},
            {L"link", &Reader::ReadLink},         {L"value", &Reader::ReadValue},
            {L"column", &Reader::ReadColumn},     {L"ramp", &Reader::ReadRamp},
            {L"linear", &Reader::ReadLinear},     {L"representation", &Reader::ReadRepresentation},
            {L"option", &Reader::ReadOption}};
        (this->*kStatements.at(words.at(0)))(words);
    }

private:
    void ReadEntity(const Words& words) {
        m_entity = &m_store.model.FindOrAdd(words.at(1));
        if (words.size() <= 2)
            return;
        Entity& base = m_store.model.FindOrAdd(words[2]);
        // Checked before the two are joined: after "entity A B", the statement "entity B A" would
        // close a loop of bases.
        if (base.Is(m_entity))
            throw std::logic_error("an entity derives from itself");
        m_entity->base = &base;
        base.derived.push_back(m_entity);
    }

    Element& AddElement(const std::wstring& name) {
        Element& element = Required(m_entity)->elements.emplace_back(m_store.model);
        element.name = name;
        return element;
    }

    void ReadAttribute(const Words& words) { AddElement(words.at(1)).kind = TypeOf(words.at(2)); }

    void ReadRelation(const Words& words) {
        Element& relation = AddElement(words.at(1));
        // The target may be declared further down. The inverse stays a mere name until Link uses
        // it.
        relation.target = &m_store.model.FindOrAdd(words.at(2));
        if (words.size() > 3)
            relation.inverse = words[3];
    }

    void ReadInstance(const Words& words) {
        m_instance = &m_store.instances.emplace_back(m_store, m_store.model.FindOrAdd(words.at(1)));
        m_instance->attributes.push_back(
            {L"name", std::make_shared<Series>(Series{eString, {Cell{words.at(2)}}})});
        if (words.size() > 3)
            Link(words[3], words.at(4));
        // Registered after its first link, so that an instance can link to an earlier one of the
        // same name instead of to itself.
        m_byName[words[2]] = m_instance;
    }

    void ReadLink(const Words& words) { Link(words.at(1), words.at(2)); }

    void Link(const std::wstring& relation, const std::wstring& otherName) {
        // The other instance must already have been read, or at() throws. The way back is added
        // only if the relation is declared with an inverse by now; a relation that is not declared
        // still gets its forward link.
        Instance& other = *m_byName.at(otherName);
        Current().links.push_back({relation, &other});
        if (const Element* declared = Current().entity.Find(relation); declared && !declared->inverse.empty())
            other.links.push_back({declared->inverse, m_instance});
    }

    void ReadValue(const Words& words) {
        Current().attributes.push_back({words.at(1), SeriesOf(words, 2, 3)});
    }

    void ReadColumn(const Words& words) { SetStoredColumn(SeriesOf(words, 1, 2)); }

    void ReadRamp(const Words& words) {
        // Starting behind the last word takes the type alone, so that the count does not become a
        // value.
        const auto series = SeriesOf(words, 1, words.size());
        for (std::int64_t value = 0, count = std::stoll(words.at(2)); value < count; ++value)
            series->cells.emplace_back().value = value;
        SetStoredColumn(series);
    }

    void ReadLinear(const Words& words) {
        // The count is that of the column, not of the cells: "linear R64 100 0 0.5" stands for 100
        // values but stores two cells, 0 and 0.5.
        Current().column = {Representation::ImplicitLinear,
                            static_cast<std::uint32_t>(std::stoul(words.at(2))), SeriesOf(words, 1, 3)};
    }

    void ReadRepresentation(const Words& words) {
        // Must follow the column's own statement, since column, ramp and linear replace the whole
        // column, its representation included.
        Current().column.representation = Representation{std::stoi(words.at(1))};
    }

    void ReadOption(const Words& words) {
        Option& option = m_store.options.items.emplace_back(m_store.options);
        option.name = words.at(1);
        if (words.size() > 2)
            option.value = std::stoi(words[2]) != 0;
    }

    void SetStoredColumn(const std::shared_ptr<Series>& series) {
        Current().column = {Representation::Stored, static_cast<std::uint32_t>(series->cells.size()), series};
    }

    Instance& Current() const { return *Required(m_instance); }

    Store& m_store;
    // This pointer and those in m_byName and the links need containers in the store that leave
    // their elements in place as they grow.
    Entity* m_entity = nullptr;
    Instance* m_instance = nullptr;
    std::unordered_map<std::wstring, Instance*> m_byName;
};

}  // namespace

ComPtr<Store> ReadDescription(const std::wstring& path) {
    std::ifstream file{std::filesystem::path(path)};
    if (!file)
        Fail(L"can't open " + path);
    auto store = MakeCom<Store>();
    Reader reader(*store);
    std::string line;
    // Blank lines and comments count too, so that the number matches the file. As the test looks
    // at the first word, a comment may be indented, but a # further along is an ordinary word.
    for (int number = 1; std::getline(file, line); ++number) {
        try {
            if (const Words words = WordsOf(line); !words.empty() && !words[0].starts_with(L'#'))
                reader.Read(words);
        } catch (const std::logic_error&) {
            Fail(L"can't read line " + std::to_wstring(number) + L" of " + path);
        }
    }
    return store;
}

}  // namespace liro::standin::core
