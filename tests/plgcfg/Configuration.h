#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostRegistry.h"
#include "plgcfg/ISourceManager.h"
#include "plgcfg/IniFile.h"
#include "support/TempFolder.h"

namespace PlgCfg {

using Texts = std::vector<std::wstring>;

inline std::wstring Text(const StringBase& text) {
    return std::wstring(text.View());
}

inline Texts ToTexts(const NameList& names) {
    Texts texts;
    for (const StringBase& name : names)
        texts.push_back(Text(name));
    return texts;
}

// The lines that are not empty; where the profile functions put empty ones is up to the system.
inline Texts LinesOf(std::wstring_view text) {
    Texts lines;
    for (std::size_t start = 0; (start = text.find_first_not_of(L"\r\n", start)) != text.npos;) {
        lines.emplace_back(text.substr(start, text.find_first_of(L"\r\n", start) - start));
        start += lines.back().size();
    }
    return lines;
}

// Of a file in UTF-16, without the help of the profile functions.
inline Texts ReadLines(const StringBase& file) {
    const std::string bytes = liro::test::ReadFileBytes(file.CStr());
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::wstring text(bytes.size() / 2, L'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * 2);
    return LinesOf(text.erase(0, 1));
}

// An unlocked manager whose files, which are missing at first, lie in its working folder.
class Configuration : public testing::Test {
protected:
    Configuration() {
        manager->SetFileState(ConfigFile::kSources, kFileUnlocked);
        manager->SetFileState(ConfigFile::kSourceTypes, kFileUnlocked);
        manager->SetParameter(Parameter::kSourceFile, sources);
        manager->SetParameter(Parameter::kSourceTypeFile, types);
        manager->SetParameter(Parameter::kWorkingFolder, PathOf(L""));
    }

    StringBase PathOf(std::wstring_view name) const {
        return StringBase(folder.Path().native()) + L"\\" + name;
    }

    void Fill(const StringBase& file, std::wstring_view text) {
        folder.Write(std::filesystem::path(file.CStr()).filename().native(), liro::test::Utf16Bytes(text));
    }

    // The only type of the source-type file, with these lines.
    qo::ComPtr<iSourceType> TypeWith(const std::wstring& lines, const std::wstring& name = L"T") {
        Fill(types, L"[" + name + L"]\r\n" + lines + L"\r\n");
        return manager->OpenSourceType(name.c_str());
    }

    liro::standin::HostRegistry& registry = liro::standin::HostRegistry::Instance();
    liro::test::TempFolder folder;
    const StringBase sources = PathOf(L"sources.qarconfig");
    const StringBase types = PathOf(L"types.qarconfig");
    const StringBase supplement = PathOf(L"supplement.qarconfig");
    qo::ComPtr<iSourceManager> manager = CreateSourceManager();
};

}  // namespace PlgCfg
