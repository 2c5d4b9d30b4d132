#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "support/ScriptRun.h"

namespace liro::test {

// A data file, a store, and a script that reads them in every way there is: by the file object, by all three
// kinds of block, and through explicit, implicit, store and processed channels. All values follow from
// `base`.
class Medley {
public:
    Medley(int base, int rows);

    ScriptRun Load() const { return Load(m_script); }
    // With another script, whose ReadStore gets the same data file.
    ScriptRun Load(const std::wstring& scriptPath) const;

    // A script that tries a read of its own again when it fails.
    const std::wstring& PatientScript() const { return m_patientScript; }
    const std::wstring& DataPath() const { return m_data; }
    const TempFolder& Folder() const { return m_folder; }

    // Checks one channel against what the files hold.
    void ExpectRight(const standin::Channel& channel) const;
    void ExpectRight(const standin::Tree& tree) const;

    // Whether nobody has the data file open.
    bool IsReleased() const;

    static constexpr std::size_t kChannelCount = 17;

private:
    std::map<std::wstring, Values> m_expected;
    TempFolder m_folder;
    std::wstring m_data;
    std::wstring m_script;
    std::wstring m_patientScript;
};

}  // namespace liro::test
