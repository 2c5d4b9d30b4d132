/*
 * Checks how XML definitions reach a client, how a source parameterization decides about windows,
 * and what the XML writer puts out or refuses. The Definition tests wrap child elements in the
 * root element, parse them and look at what an IParamSettingsClient received, be it the real
 * settings class or a small recorder. The writer tests at the end compare whole strings, so a
 * change in escaping or error text shows there.
 */
#include <gmock/gmock.h>

#include "hostapi/QarException.h"
#include "script/XmlPlatform.h"
#include "script/definition/DefinitionReader.h"
#include "script/definition/ParamSettingsClient.h"
#include "script/definition/SourceParameterization.h"
#include "script/tools/DefinitionWriter.h"

namespace qo::script {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

const std::wstring kDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

class Definition : public testing::Test {
protected:
    // A failed parse is recorded but does not stop the caller. The client is not reset, so a
    // second Read finds what the first left in it.
    static void Read(const std::wstring& children, IParamSettingsClient& client) {
        EXPECT_EQ(ParseDefinitionText(kDeclaration + L"<liropluginparameterization>" + children +
                                          L"</liropluginparameterization>",
                                      client),
                  S_OK);
    }

    static std::vector<TemplateParameter> Parameters(const std::wstring& elements) {
        CParamSettingsClient settings;
        Read(L"<TemplateParameters>" + elements + L"</TemplateParameters>", settings);
        return settings.GetTemplateParameters();
    }

    XmlPlatformGuard xml{true};
};

TEST_F(Definition, ChildrenOfAParameterTakeEffectInOrder) {
    // A type element decides anew whether the parameter is required, so a false before it is lost
    // and one after it holds; a capitalised True does not undo that false. After the percent sign
    // a blank is skipped and a letter ends the number: "% 11x" gives 11, a lone "%" gives 0. A
    // type without the sign becomes the plug-in name and leaves the code at 29. The last default
    // value wins, and a type inside an unknown element has no effect.
    const struct {
        const wchar_t* children;
        int typeCode;
        bool required;
        const wchar_t* defaultValue;
        const wchar_t* pluginName;
    } cases[] = {
        {L"", 29, true, L"", L""},
        {L"<required>false</required><type/>", 29, true, L"", L""},
        {L"<type>%8</type><required>false</required><required>True</required>", 8, false, L"", L""},
        {L"<required>false</required><type>% 11x</type>", 11, true, L"", L""},
        {L"<defaultvalue>1</defaultvalue><TYPE>%</TYPE>", 0, false, L"1", L""},
        {L"<type>%3</type><defaultvalue>1</defaultvalue><defaultvalue>2</defaultvalue>", 3, true, L"2", L""},
        {L"<type>Filename</type><configfile>ignored</configfile>", 29, true, L"", L"Filename"},
        {L"<other><type>%8</type></other>", 29, true, L"", L""},
        // The parser splits these texts.
        {L"<type>%&#56;</type><required>fa<![CDATA[lse]]></required><defaultvalue>a&amp;b<!---->c</"
         L"defaultvalue>",
         8, false, L"a&bc", L""},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Parameters(std::wstring(L"<templateparameter>") + c.children + L"</templateparameter>"),
                    ElementsAre(FieldsAre(L"", c.typeCode, testing::_, c.required, c.defaultValue,
                                          c.pluginName, L"")))
            << c.children;
    }
    // In lower case an empty element gives a parameter, as in the first row, but this spelling of
    // its name gives none.
    EXPECT_THAT(Parameters(L"<TemplateParameter/>"), testing::IsEmpty());
}

TEST_F(Definition, NameLanguageAndExportTimeReachTheClient) {
    struct : IParamSettingsClient {
        // This assigns and does not append, so the expected "ab" has to arrive as one joined text.
        void SetPluginName(std::wstring_view text) override { name = text; }
        void SetLanguage(ScriptLanguage code) override { languages.push_back(static_cast<int>(code)); }
        void SetLastExportTime(const DataCache::ToTimeDa& time) override { seconds = time.GetWholeSeconds(); }
        std::wstring name;
        std::vector<int> languages;
        std::int64_t seconds = 0;
    } client;
    // The leading blank is skipped and the letter ends the number, whose value lies below the
    // 32-bit range.
    std::wstring children =
        L"<liropluginname>a</liropluginname><LiroPluginName>b</LiroPluginName>"
        L"<lastexporttime> -3000000000x</lastexporttime>";
    // Each language makes a call of its own, unlike the names. Ve gives 1 and Java 2, while V and
    // Wizards both give 0.
    for (const std::wstring language : {L"Wizard", L"Java", L"Ve", L"V", L"Wizards"})
        children += L"<programlanguage>" + language + L"</programlanguage>";
    Read(children, client);
    EXPECT_EQ(client.name, L"ab");
    EXPECT_THAT(client.languages, ElementsAre(3, 2, 1, 0, 0));
    EXPECT_EQ(client.seconds, -3000000000);

    // Too many digits for 64 bits give the largest value, not a wrapped one.
    Read(L"<lastexporttime>99999999999999999999</lastexporttime>", client);
    EXPECT_EQ(client.seconds, INT64_MAX);
}

TEST_F(Definition, RepeatsAreHandedOverOnce) {
    // Counts what each receiver gets, which a repeat must not multiply.
    struct : IParamSettingsClient {
        void SetPluginName(std::wstring_view text) override {
            texts.push_back(L"name " + std::wstring(text));
        }
        void SetProgramFileName(std::wstring_view text) override {
            texts.push_back(L"file " + std::wstring(text));
        }
        // The texts 1 and 2 are joined before conversion, so a single time of 12 arrives, not 2 or
        // 3.
        void SetLastExportTime(const DataCache::ToTimeDa& time) override {
            texts.push_back(L"time " + std::to_wstring(time.GetWholeSeconds()));
        }
        void AddTemplateParameters(const std::vector<TemplateParameter>& parameters) override {
            for (const auto& parameter : parameters)
                texts.push_back(L"parameter " + parameter.name);
        }
        std::vector<std::wstring> texts;
    } client;
    const auto parameters = [](const std::wstring& names) {
        std::wstring container = L"<templateparameters>";
        for (const wchar_t name : names)
            container +=
                L"<templateparameter><name>" + std::wstring(1, name) + L"</name></templateparameter>";
        return container + L"</templateparameters>";
    };
    Read(L"<liropluginname>a</liropluginname>" + parameters(L"pq") +
             L"<lastexporttime>1</lastexporttime><LiroPluginName>b</LiroPluginName><programfilename>f"
             L"</programfilename><lastexporttime>2</lastexporttime>" +
             parameters(L"") + parameters(L"r") + L"<liropluginname>c</liropluginname>" + parameters(L"s"),
         client);
    // The parameters come in the order of the document, and the texts that run together at the end.
    EXPECT_THAT(client.texts, ElementsAre(L"parameter p", L"parameter q", L"parameter r", L"parameter s",
                                          L"name abc", L"file f", L"time 12"));
}

TEST_F(Definition, SettingsKeepLanguageAndExportTime) {
    CParamSettingsClient settings;
    EXPECT_EQ(settings.GetLanguage(), ScriptLanguage::VBScript);
    EXPECT_EQ(settings.GetLastExportTime().GetWholeSeconds(), 0);
    EXPECT_EQ(settings.GetLastExportTime().GetFraction(), 0);
    Read(L"<programlanguage>JavaScript</programlanguage><lastexporttime>3786825600</lastexporttime>",
         settings);
    EXPECT_EQ(settings.GetLanguage(), ScriptLanguage::JavaScript);
    EXPECT_EQ(settings.GetLastExportTime().GetWholeSeconds(), 3786825600);
}

TEST_F(Definition, SwitchTakesTheWindowsAway) {
    struct : IParameterCreator {
        Variant Create(const TemplateParameter&, const std::wstring&) override { return {}; }
    } files;
    const std::vector<TemplateParameter> none, boolean{{L"SQAR", L"%11", false, L"1"}},
        text{{L"sqar", L"%8", true, L""}};
    // Undeclared, the element suppresses the windows for a lower-case true or for rocks in mixed
    // case, but not for True. Declared with type %11, its default of 1 is enough and a value of
    // false overrides it. Declared with type %8, it has no such effect. The rows hold references,
    // so the vectors must outlive the table.
    const struct {
        const std::vector<TemplateParameter>& parameters;
        const wchar_t* values;
        bool suppressed;
    } cases[] = {{none, L"", false},
                 {none, L"<sqar>true</sqar>", true},
                 {none, L"<SQAR>RoCkS</SQAR>", true},
                 {none, L"<sqar>True</sqar>", false},
                 {boolean, L"", true},
                 {boolean, L"<sqar>false</sqar>", false},
                 {text, L"<sqar>true</sqar>", false}};
    for (const auto& c : cases) {
        CParameterList list;
        ASSERT_EQ(ParseSourceParameterization(c.values, c.parameters, files, list), S_OK);
        EXPECT_EQ(list.GetSuppressUi(), c.suppressed) << c.values;
        // An undeclared element adds no argument, and a declared one still counts as an argument
        // when it acts as the switch.
        EXPECT_EQ(list.ToArgumentArray().cArgs, c.parameters.size());
    }
}

TEST_F(Definition, WrittenParametersReadBack) {
    // It shares its name with the first parameter below, and the two must stay separate entries.
    // Its other texts hold characters that need escaping.
    TemplateParameter store;
    store.name = L"filename";
    store.pluginName = L"R&D";
    store.configFile = L"<'a' & \"b\">.cfg";
    const std::vector<TemplateParameter> parameters{{L"filename", L"", true, L""},
                                                    {L"count", L"%3", true, L""},
                                                    {L"title", L"%8", false, L"]]> \"\u00E4\u20AC\" & 'x'"},
                                                    store};
    XmlTextWriter writer;
    // Neither element is ended here; the getters supply the missing end tags in the text they
    // return.
    writer.StartElement(L"liropluginparameterization");
    writer.StartElement(L"templateparameters");
    for (const auto& parameter : parameters)
        TemplateParameterToXml(parameter, writer);

    for (const std::wstring& text : {writer.GetDocument(), writer.GetDocumentVerbatim()}) {
        CParamSettingsClient settings;
        ASSERT_EQ(ParseDefinitionText(text, settings), S_OK);
        EXPECT_EQ(settings.GetTemplateParameters(), parameters);
    }
}

TEST(XmlWriter, OnlyTheDelimitersDifferBetweenItsForms) {
    XmlTextWriter writer;
    // With no element open, text and an end are dropped without an error, and the root can still
    // be started.
    writer.AddText(L"ignored");
    writer.EndElement();
    writer.StartElement(L"a");
    writer.AddAttribute(L"v", L"<'\">&");
    writer.StartElement(L"b");
    writer.AddAttribute(L"v", L"");
    writer.EndElement();
    writer.AddText(L"<'\">&");
    writer.AddCData(L"\"<x>\"");

    const std::wstring content = L"&lt;'&quot;&gt;&amp;<![CDATA[\"<x>\"]]></a>";
    // Single quotes delimit the values here, so an apostrophe inside one must be escaped; between
    // the double quotes of the verbatim form it can stay. The double quote is escaped in both, and
    // the greater-than sign is escaped in text but not in values.
    EXPECT_EQ(writer.GetFragment(), L"<a v='&lt;&apos;&quot;>&amp;'><b v=''/>" + content);
    EXPECT_EQ(writer.GetDocument(), kDeclaration + writer.GetFragment());
    EXPECT_EQ(writer.GetDocumentVerbatim(),
              kDeclaration + L"<a v=\"&lt;'&quot;>&amp;\"><b v=\"\"/>" + content);
}

TEST(XmlWriter, RefusesMisuse) {
    using W = XmlTextWriter;
    // Each lambda starts with the root open, and its last call is the refused one. Even an empty
    // text ends the place for attributes, and x and X count as the same name, though XML tells
    // them apart. The texts are compared letter for letter, so their spelling is part of the
    // check.
    const struct {
        void (*misuse)(W&);
        int code;
        const wchar_t* text;
    } cases[] = {
        {[](W& w) { w.EndElement(), w.StartElement(L"b"); }, -1001,
         L"(46): tried to create a second root elemenet. not allowed in XML!"},
        {[](W& w) { w.StartElement(L"b c"); }, -1004, L"(51): illegal tagName"},
        {[](W& w) { w.AddText(L""), w.AddAttribute(L"x", L""); }, -1004, L"(75): wrong place for attribute"},
        {[](W& w) { w.AddAttribute(L"x y", L""); }, -1004, L"(78): illegal attribute name"},
        {[](W& w) { w.AddAttribute(L"x", L""), w.AddAttribute(L"X", L""); }, -1004,
         L"(94): attribute name already used"},
        {[](W& w) { w.AddCData(L"a]]>b"); }, -1004, L"(136): invalid cdata string"},
    };
    for (const auto& c : cases) {
        W writer;
        writer.StartElement(L"a");
        try {
            c.misuse(writer);
            ADD_FAILURE() << c.text;
        } catch (const qar::Exception& error) {
            EXPECT_EQ(error.code, c.code);
            EXPECT_STREQ(error.text.CStr(), c.text);
        }
    }
}

}  // namespace
}  // namespace qo::script
