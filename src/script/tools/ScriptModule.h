#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/AutoBuffer.h"
#include "script/engine/AxTextParser.h"

namespace qo::script {

// One procedure. Its lines end in CR LF.
struct AxEVENTCODEINFO {
    std::size_t GetTotalLength() const noexcept { return header.size() + body.size() + endLine.size(); }
    std::wstring GetText() const { return header + body + endLine; }
    bool operator==(const AxEVENTCODEINFO&) const = default;

    std::wstring name;
    std::wstring header;
    std::wstring body;
    std::wstring endLine;
};

using CAxEVENTCODEINFOArray = std::vector<AxEVENTCODEINFO>;

// One object with its procedures, in the order of their names.
struct AxOBJECTCODEINFO {
    std::size_t GetTotalLength() const noexcept;
    std::wstring GetText() const;
    void Clear() noexcept { *this = {}; }
    bool operator==(const AxOBJECTCODEINFO&) const = default;

    std::wstring name;
    CAxEVENTCODEINFOArray events;
};

// Where a procedure stands in a module. The pointers are valid until the module next changes.
struct AxEventPlace {
    bool existed = false;
    AxOBJECTCODEINFO* object = nullptr;
    AxEVENTCODEINFO* event = nullptr;
    std::size_t objectOffset = 0;  // In the module's text.
    std::size_t eventOffset = 0;   // In the object's text.
};

// A script module as a table of objects in the order of their names, for an editor to show. Plain procedures
// belong to the object "(General)", and the code outside all procedures is its "(Declarations)".
class CAxOBJECTCODEINFOArray {
public:
    // Adds the procedures of a text. Of two with the same name the second is dropped.
    void SplitModule(std::wstring_view text, const CAxTextParser& parser);

    // Adds a procedure, with an empty line behind its end line. False when the object has one of that name.
    bool SetEventCode(const std::wstring& objectName, const std::wstring& eventName, std::wstring header,
                      std::wstring body, std::wstring endLine);

    // Without `create`, the pointers are null when there is no such procedure.
    AxEventPlace FindOrAddEvent(bool create, bool caseSensitive, const std::wstring& objectName,
                                const std::wstring& eventName);

    const std::vector<AxOBJECTCODEINFO>& Objects() const noexcept { return m_objects; }
    std::wstring GetModuleText() const;

    // The number of objects; for each its name and number of procedures; for each of those its name, header,
    // body and end line. Numbers and texts are as in base/Serialization.h.
    pkl::AutoBuffer Serialize() const;
    // Replaces the table, in the archive's order. A damaged archive throws and changes nothing.
    void Deserialize(pkl::ByteView archive);

private:
    std::vector<AxOBJECTCODEINFO> m_objects;
};

}  // namespace qo::script
