#include "script/tools/ScriptModule.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "base/Serialization.h"
#include "dispatch/StringTable.h"

namespace qo::script {
namespace {

// The texts of a procedure in the order of an archive.
constexpr std::array kEventTexts{&AxEVENTCODEINFO::name, &AxEVENTCODEINFO::header, &AxEVENTCODEINFO::body,
                                 &AxEVENTCODEINFO::endLine};

template <class Record>
std::wstring TextOf(const std::vector<Record>& records) {
    std::wstring text;
    for (const Record& record : records)
        text += record.GetText();
    return text;
}

template <class Record>
struct Found {
    Record* record = nullptr;
    std::size_t offset = 0;
    bool existed = false;
};

template <class Record>
Found<Record> FindOrAdd(std::vector<Record>& records, const std::wstring& name, bool create,
                        bool caseSensitive) {
    // Without regard to case the units are folded to lower case, so "_" sorts before the letters.
    const auto compare = [&](const Record& record) {
        return caseSensitive ? record.name.compare(name) : _wcsicmp(record.name.c_str(), name.c_str());
    };
    Found<Record> found;
    auto place = records.begin();
    for (; place != records.end() && compare(*place) < 0; ++place)
        found.offset += place->GetTotalLength();
    found.existed = place != records.end() && compare(*place) == 0;
    if (found.existed) {
        found.record = &*place;
    } else if (create) {
        found.record = &*records.emplace(place);
        found.record->name = name;
    }
    return found;
}

void StoreCount(pkl::AutoBuffer& archive, std::size_t count) {
    const auto number = static_cast<std::uint32_t>(count);
    archive.Append(&number, sizeof number);
}

void StoreText(pkl::AutoBuffer& archive, std::wstring_view view) {
    const StringBase text(view);
    std::vector<std::uint8_t> bytes(pkl::SerializedSize(text));
    std::uint8_t* cursor = bytes.data();
    pkl::Serialize(text, cursor, bytes.data() + bytes.size());
    archive.Append(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Takes a value off the front of the archive.
template <class T>
T Load(pkl::ByteView& archive) {
    T value{};
    const std::uint8_t* cursor = archive.data();
    pkl::Deserialize(value, cursor, archive.data() + archive.size());
    archive = archive.subspan(cursor - archive.data());
    return value;
}

}  // namespace

std::size_t AxOBJECTCODEINFO::GetTotalLength() const noexcept {
    std::size_t length = 0;
    for (const AxEVENTCODEINFO& event : events)
        length += event.GetTotalLength();
    return length;
}

std::wstring AxOBJECTCODEINFO::GetText() const {
    return TextOf(events);
}

void CAxOBJECTCODEINFOArray::SplitModule(std::wstring_view text, const CAxTextParser& parser) {
    const std::wstring general = dispatch::MessageText(dispatch::kMsgGeneralObject);
    std::wstring declarations;
    do {
        const AxTextPiece piece = parser.ParseNextProcedure(text);
        if (piece.objectName.empty() && piece.eventName.empty()) {
            declarations += piece.body;
        } else {
            SetEventCode(piece.objectName.empty() ? general : piece.objectName, piece.eventName, piece.header,
                         piece.body, piece.endLine);
        }
    } while (!text.empty());
    if (!declarations.empty())
        SetEventCode(general, dispatch::MessageText(dispatch::kMsgDeclarations), L"", declarations, L"");
}

bool CAxOBJECTCODEINFOArray::SetEventCode(const std::wstring& objectName, const std::wstring& eventName,
                                          std::wstring header, std::wstring body, std::wstring endLine) {
    const AxEventPlace place =
        FindOrAddEvent(/*create=*/true, /*caseSensitive=*/false, objectName, eventName);
    if (place.existed)
        return false;
    if (!endLine.empty())
        endLine += CAxTextParser::kLineEnd;
    *place.event = {eventName, std::move(header), std::move(body), std::move(endLine)};
    return true;
}

AxEventPlace CAxOBJECTCODEINFOArray::FindOrAddEvent(bool create, bool caseSensitive,
                                                    const std::wstring& objectName,
                                                    const std::wstring& eventName) {
    const auto object = FindOrAdd(m_objects, objectName, create, caseSensitive);
    if (!object.record)
        return {.objectOffset = object.offset};
    const auto event = FindOrAdd(object.record->events, eventName, create, caseSensitive);
    return {event.existed, event.record ? object.record : nullptr, event.record, object.offset, event.offset};
}

std::wstring CAxOBJECTCODEINFOArray::GetModuleText() const {
    return TextOf(m_objects);
}

pkl::AutoBuffer CAxOBJECTCODEINFOArray::Serialize() const {
    pkl::AutoBuffer archive;
    StoreCount(archive, m_objects.size());
    for (const AxOBJECTCODEINFO& object : m_objects) {
        StoreText(archive, object.name);
        StoreCount(archive, object.events.size());
        for (const AxEVENTCODEINFO& event : object.events) {
            for (const auto text : kEventTexts)
                StoreText(archive, event.*text);
        }
    }
    return archive;
}

void CAxOBJECTCODEINFOArray::Deserialize(pkl::ByteView archive) {
    std::vector<AxOBJECTCODEINFO> objects;
    for (auto objectsLeft = Load<std::uint32_t>(archive); objectsLeft > 0; --objectsLeft) {
        AxOBJECTCODEINFO& object = objects.emplace_back();
        object.name = Load<StringBase>(archive).View();
        for (auto eventsLeft = Load<std::uint32_t>(archive); eventsLeft > 0; --eventsLeft) {
            AxEVENTCODEINFO& event = object.events.emplace_back();
            for (const auto text : kEventTexts)
                event.*text = Load<StringBase>(archive).View();
        }
    }
    m_objects = std::move(objects);
}

}  // namespace qo::script
