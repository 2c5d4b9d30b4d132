#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/HostRegistry.h"
#include "host/Process.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

struct FencedBlock {
    std::string language;
    std::string text;
};

std::vector<FencedBlock> BlocksOf(const wchar_t* document) {
    std::istringstream lines(ReadFileBytes(std::filesystem::path(LIRO_SOURCE_DIR) / document));
    std::vector<FencedBlock> blocks;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("```")) {
            inside = !inside;
            if (inside)
                blocks.push_back({line.substr(3), ""});
        } else if (inside) {
            blocks.back().text += line + '\n';
        }
    }
    return blocks;
}

std::string BytesOf(const std::string& hex) {
    std::istringstream numbers(hex);
    std::string bytes;
    for (int byte = 0; numbers >> std::hex >> byte;)
        bytes += static_cast<char>(byte);
    return bytes;
}

// An example is its data, if it has any, then its script, then the tree.
TEST(Documents, ExamplesPrintTheTreesShown) {
    for (const wchar_t* document : {L"README.md", L"docs/scripting.md"}) {
        const TempFolder folder;
        std::vector<std::wstring> arguments;
        int examples = 0;
        for (const auto& [language, text] : BlocksOf(document)) {
            if (language == "csv") {
                arguments = {folder.Write(L"data.csv", text)};
            } else if (language == "hex") {
                arguments = {folder.Write(L"data.bin", BytesOf(text))};
            } else if (language == "vbscript") {
                arguments.insert(arguments.begin(), folder.Write(L"example.vbs", text));
            } else if (language == "text") {
                const auto result = standin::RunProgram(standin::ProgramFolder() + L"qarhost.exe", arguments);
                EXPECT_EQ(result.errors + result.output, text);
                arguments.clear();
                ++examples;
            }
        }
        EXPECT_GT(examples, 0);
        EXPECT_TRUE(arguments.empty()) << "a script without its tree";
    }
}

TEST(Documents, TheDefinitionShownPassesItsParametersAsDescribed) {
    const TempFolder folder;
    const auto blocks = BlocksOf(L"docs/scripting.md");
    const std::string& xml = std::ranges::find(blocks, "xml", &FencedBlock::language)->text;
    std::wstring definition(xml.begin(), xml.end());
    const std::wstring shownScript = L"C:\\Scripts\\bench.vbs";
    definition.replace(
        definition.find(shownScript), shownScript.size(),
        folder.Write(L"bench.vbs",
                     "Sub ReadStore(skip, File)\nRoot.Properties.Add \"n\", skip + File.Size\nEnd Sub"));
    const std::wstring file = L"<filename>" + folder.Write(L"run1.csv", "0123456789") + L"</filename>";

    EXPECT_EQ(ScriptRun(HostTexts{definition, file + L"<skip>5</skip>"}).Tree().PropertyValue(L"n"), 15);
    EXPECT_EQ(ScriptRun(HostTexts{definition, file}).Tree().PropertyValue(L"n"), 12);
}

}  // namespace
}  // namespace liro::test
