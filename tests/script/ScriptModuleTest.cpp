#include "script/tools/ScriptModule.h"

#include <gmock/gmock.h>

#include "base/Exceptions.h"
#include "script/engine/AxVBScriptTextParser.h"

namespace qo::script {
namespace {

using testing::FieldsAre;
using testing::Optional;

const CAxVBScriptTextParser kParser;

CAxOBJECTCODEINFOArray Split(std::wstring_view text) {
    CAxOBJECTCODEINFOArray module;
    module.SplitModule(text, kParser);
    return module;
}

constexpr std::wstring_view kModule =
    L"Dim x\n"
    L"Sub b_Load\r"
    L"  End Function\r\n"
    L"End Sub\n\n\r\n"
    L" \n"
    L"Sub A_B_D\nEnd Sub\n"
    L"Sub a_B_C\nEnd Sub\n"
    L"Sub B_LOAD\n duplicate\nEnd Sub\n"
    L"Function Calc(y)\n Calc = \"\u20AC\"";

TEST(TextParser, Headers) {
    EXPECT_THAT(kParser.ParseProcedureHeader(L"Sub Form_Load"), Optional(FieldsAre(L"Form", L"Load", false)));
    EXPECT_THAT(kParser.ParseProcedureHeader(L" \tFUNCTION\t C2(x)"), Optional(FieldsAre(L"", L"C2", true)));
    // The event's name ends at the next underscore too.
    EXPECT_THAT(kParser.ParseProcedureHeader(L"sub A_B_C()"), Optional(FieldsAre(L"A", L"B", false)));
    EXPECT_THAT(kParser.ParseProcedureHeader(L"Sub A_B1_"), Optional(FieldsAre(L"A", L"B1", false)));
    for (const wchar_t* line :
         {L"", L"Sub ", L"Subroutine X", L"Sub(x)", L"Sub 1a", L"Sub Obj_()", L"Private Sub A"})
        EXPECT_FALSE(kParser.ParseProcedureHeader(line)) << line;
}

TEST(TextParser, EndLines) {
    EXPECT_TRUE(kParser.IsEndLine(L"  END   SUB", false));
    EXPECT_TRUE(kParser.IsEndLine(L"End\tFunction' done", true));
    for (const wchar_t* line : {L"End Subx", L"EndSub", L"End Function", L"End", L"x : End Sub"})
        EXPECT_FALSE(kParser.IsEndLine(line, false)) << line;
}

// Sub a_B_C handles event B of object A, as Sub A_B_D does before it, so it is dropped as Sub B_LOAD is.
TEST(ScriptModule, IsSplitAndPutTogetherInOrder) {
    EXPECT_EQ(Split(kModule).GetModuleText(),
              L"Dim x\r\n \r\n"
              L"Function Calc(y)\r\n Calc = \"\u20AC\"\r\nEnd Function\r\n\r\n"
              L"Sub A_B_D\r\nEnd Sub\r\n\r\n"
              L"Sub b_Load\r\n  End Function\r\nEnd Sub\r\n\r\n");
}

TEST(ScriptModule, NamesSortWithTheirLettersInLowerCase) {
    auto module =
        Split(L"Sub X_GetA\nEnd Sub\nSub X_Get_Value\nEnd Sub\nSub X_AB\nEnd Sub\nSub X_A_B\nEnd Sub");
    const std::wstring text = module.GetModuleText();
    EXPECT_EQ(text,
              L"Sub X_A_B\r\nEnd Sub\r\n\r\nSub X_AB\r\nEnd Sub\r\n\r\n"
              L"Sub X_Get_Value\r\nEnd Sub\r\n\r\nSub X_GetA\r\nEnd Sub\r\n\r\n");
    for (const auto& [event, header] :
         {std::pair{L"ab", L"Sub X_AB\r"}, std::pair{L"geta", L"Sub X_GetA\r"}}) {
        const AxEventPlace place = module.FindOrAddEvent(false, false, L"x", event);
        EXPECT_EQ(place.objectOffset + place.eventOffset, text.find(header)) << header;
    }
}

TEST(ScriptModule, PlacesPointIntoItsText) {
    auto module = Split(kModule);
    const AxEventPlace place = module.FindOrAddEvent(false, false, L"a", L"b");
    ASSERT_TRUE(place.existed);
    EXPECT_EQ(place.objectOffset + place.eventOffset, module.GetModuleText().find(L"Sub A_B_D"));
    EXPECT_TRUE(module.FindOrAddEvent(false, true, L"(General)", L"(Declarations)").existed);

    EXPECT_FALSE(module.FindOrAddEvent(false, true, L"a", L"B").event);
    EXPECT_FALSE(module.FindOrAddEvent(false, false, L"A", L"B_D").event);
    EXPECT_FALSE(module.FindOrAddEvent(false, false, L"A", L"New").event);
    EXPECT_EQ(module.Objects(), Split(kModule).Objects());
    EXPECT_THAT(module.FindOrAddEvent(true, false, L"c", L"New"),
                FieldsAre(false, testing::NotNull(), testing::NotNull(), module.GetModuleText().size(), 0u));
}

TEST(ScriptModule, ArchiveReadsBackWholeOrNotAtAll) {
    const pkl::AutoBuffer archive = Split(kModule).Serialize();
    auto loaded = Split(L"Dim old");
    for (std::uint32_t size = 0; size < archive.Size(); ++size)
        EXPECT_THROW(loaded.Deserialize(archive.View().first(size)), pkl::exception::DeserializationError);
    EXPECT_EQ(loaded.GetModuleText(), L"Dim old\r\n");
    loaded.Deserialize(archive.View());
    EXPECT_EQ(loaded.Objects(), Split(kModule).Objects());
}

}  // namespace
}  // namespace qo::script
