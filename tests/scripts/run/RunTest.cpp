#include <gmock/gmock.h>

#include "host/Definition.h"
#include "host/HostRegistry.h"
#include "script/Scrambling.h"
#include "support/PrivateClasses.h"
#include "support/ScriptRun.h"

namespace liro::test {
namespace {

using standin::MakeDefinition;

const std::string kBadText =
    "error 65: Cannot read the parameter string. Try to recreate the Korvile or the source definition. "
    "Parameter string = \n";

std::string Outcome(const ScriptRun& run) {
    return run.Error() ? run.Error()->what() : "ok";
}

std::wstring Replaced(std::wstring text, std::wstring_view from, std::wstring_view to) {
    return text.replace(text.find(from), from.size(), to);
}

class Load : public testing::Test {
protected:
    std::wstring Definition(std::string_view script, std::wstring_view version = L"1.7") {
        return MakeDefinition(folder.Write(L"Demo.vbs", script), version, false);
    }

    ScriptRun Script(std::string_view script) { return ScriptRun(HostTexts{Definition(script), L""}); }

    // The definition of a script that puts its findings into the root's property "seen".
    std::wstring DefinitionWith(const std::wstring& parameters, const std::string& names,
                                const std::string& findings) {
        const std::wstring definition = Definition(
            "Sub ReadStore(" + names + ")\nRoot.Properties.Add \"seen\", " + findings + "\nEnd Sub");
        const std::wstring end = L"</liropluginparameterization>";
        return Replaced(definition, end,
                        L"<templateparameters>" + parameters + L"</templateparameters>" + end);
    }

    ScriptRun WithParameters(const std::wstring& parameters, const std::wstring& values,
                             const std::string& names, const std::string& findings) {
        return ScriptRun(HostTexts{DefinitionWith(parameters, names, findings), values});
    }

    static std::wstring Parameter(const std::wstring& name, const std::wstring& type,
                                  const wchar_t* fallback = nullptr) {
        const std::wstring optional = fallback ? L"<required>false</required><defaultvalue>" +
                                                     std::wstring(fallback) + L"</defaultvalue>"
                                               : L"";
        return L"<templateparameter><name>" + name + L"</name><type>" + type + L"</type>" + optional +
               L"</templateparameter>";
    }

    // Runs with the text parameters unit, "mm" unless given, and label, and notes "unit|label".
    ScriptRun WithUnitAndLabel(const std::wstring& values) {
        return WithParameters(Parameter(L"unit", L"%8", L"mm") + Parameter(L"label", L"%8"), values,
                              "label, unit", "unit & \"|\" & label");
    }

    static inline const std::wstring kDeclaration = L"<?xml version='1.0' encoding='UTF-16'?>";

    static Value Seen(ScriptRun run) { return run.Tree().PropertyValue(L"seen"); }

    TempFolder folder;
};

TEST_F(Load, RaiseErrorEndsItWithTheFirstReport) {
    const std::pair<const char*, const char*> cases[] = {
        {"RaiseError \"bad header\" : Do : Loop", "error 65: bad header"},
        {"Korvile.RaiseError 12 : Do : Loop", "error 65: 12"},
        {"RaiseError \"100%s %d\"", "error 65: 100%s %d"},
        {"RaiseError : Do : Loop", "error 86: The format of the file cannot be read by script Korvile."},
        {"On Error Resume Next : RaiseError \"first\" : Root.ChannelGroups.Add \"g\" : RaiseError",
         "error 65: first"},
    };
    for (const auto& [body, outcome] : cases)
        EXPECT_EQ(Outcome(ScriptRun(body)), outcome) << body;
}

TEST_F(Load, FailingScriptsGiveTheirTexts) {
    const std::string noEntry =
        "error 65: Either the ReadStore function was not found or the function does not accept 0 argument.";
    const std::pair<std::string, std::string> cases[] = {
        {"", noEntry},
        {"Sub Other\nEnd Sub", noEntry},
        {"Sub ReadStore(File)\nEnd Sub", noEntry},
        {"Sub ReadStore\nErr.Raise 1000, \"s\", \"broken\"\nEnd Sub", "error 65: Error in line 2:\nbroken"},
        {"Sub ReadStore\nDo : Loop\nEnd Sub\nErr.Raise 1000, \"s\", \"early\"",
         "error 65: Error in line 4:\nearly"},
        {"Sub ReadStore\nDo : Loop\nEnd Sub\nRaiseError \"early\"", "error 65: early"},
        {"Sub ReadStore\nOn Error Resume Next\nx = 1 / 0\nEnd Sub", "ok"},
    };
    for (const auto& [script, outcome] : cases)
        EXPECT_EQ(Outcome(Script(script)), outcome) << script;

    EXPECT_THAT(Outcome(Script("If Then")), testing::StartsWith("error 65: Error in line 1:\n"));
    EXPECT_THAT(Outcome(Script("Sub ReadStore\r\nx = 1\r\nx = (\r\nEnd Sub")),
                testing::StartsWith("error 65: Error in line 3:\n"));
}

TEST_F(Load, MissingScriptIsNamed) {
    // A script without a folder, or without a plug-in folder to look in, is named as the definition has it.
    for (const std::wstring& path : {folder.PathOf(L"missing.vbs"), folder.Path().wstring(),
                                     folder.PathOf(L"none\\Demo.vbs"), std::wstring(L"Demo.vbs")}) {
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{MakeDefinition(path, L"1.7", false), L""})),
                  "error 65: The script file " + standin::ToUtf8(path) +
                      " either does not exist or cannot be opened.");
    }
}

TEST_F(Load, MissingEngineIsReported) {
    const PrivateClasses none;
    EXPECT_EQ(Outcome(ScriptRun("")),
              "error 65: Cannot create the script engine. To correct this error, install Microsoft VBS or "
              "Quorvant Pelvar.");
}

TEST_F(Load, DefinitionMustBeWholeAndOfAKnownVersion) {
    constexpr std::string_view script = "Sub ReadStore\nEnd Sub";
    for (const wchar_t* version : {L"1", L"1,3", L" 01.30", L"1.4", L"1.5", L"1.6"})
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{Definition(script, version), L""})), "ok") << version;

    const std::wstring good = Definition(script);
    for (const std::wstring& bad : {Definition(script, L"1.2"), Definition(script, L"2.0"),
                                    Replaced(good, L" version='1.7'", L""), Replaced(good, L">Demo<", L"><"),
                                    Replaced(good, standin::EscapeXml(folder.PathOf(L"Demo.vbs")), L"")})
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{bad, L""})), kBadText + standin::ToUtf8(bad));

    // A text that is no sound XML says why.
    const std::pair<std::wstring, std::string> unsound[] = {
        {good.substr(good.find(L"<liro")), "It does not begin with the XML declaration."},
        {Replaced(good, L"UTF-16", L"UTF-8"),
         "Its XML declaration names the encoding UTF-8, but the text arrives as UTF-16."},
        {good.substr(0, good.size() - 1), "Line 1, column " + std::to_string(good.size()) +
                                              ": unterminated end tag 'liropluginparameterization'"},
        {good + L"x", "Line 1, column " + std::to_string(good.size() + 1) +
                          ": comment or processing instruction expected"},
    };
    for (const auto& [bad, why] : unsound)
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{bad, L""})), kBadText + standin::ToUtf8(bad) + '\n' + why);
}

TEST_F(Load, DocumentTypeIsRefused) {
    // The entity would grow the text a thousandfold.
    const std::wstring doctype =
        L"<!DOCTYPE liropluginsourceparameterization [<!ELEMENT liropluginsourceparameterization ANY>"
        L"<!ATTLIST liropluginsourceparameterization version CDATA #IMPLIED><!ELEMENT p ANY><!ENTITY e '" +
        std::wstring(1000, L'x') + L"'>]>";
    std::wstring references;
    for (int i = 0; i < 1000; ++i)
        references += L"&e;";
    const std::wstring values = Replaced(standin::MakeParameterization(L""), L"?>", L"?>" + doctype);
    const std::wstring bomb = Replaced(values, L"</", L"<p>" + references + L"</p></");
    const std::string refused = "It declares a document type, which the plug-in does not read.";
    // A long text is quoted by its head.
    EXPECT_EQ(Outcome(WithParameters(Parameter(L"p", L"%8"), bomb, "p", "Len(p)")),
              kBadText + standin::ToUtf8(bomb.substr(0, 2000)) + "...\n" + refused);

    // Without the declaration too, and behind what may stand before a document's element.
    const std::wstring element =
        L"<liropluginsourceparameterization version='1.0'><p>x</p>"
        L"</liropluginsourceparameterization>";
    for (const wchar_t* before : {L"", L"<!-- c -->", L"<?pi x?>", L"\uFEFF", L"\uFEFF<!-- c -->\n"}) {
        const std::wstring typedValues = before + (L"<!DOCTYPE liropluginsourceparameterization>" + element);
        EXPECT_EQ(Outcome(WithParameters(Parameter(L"p", L"%8"), typedValues, "p", "p")),
                  kBadText + standin::ToUtf8(typedValues) + '\n' + refused)
            << standin::ToUtf8(typedValues);
    }

    const std::wstring definition = Definition("Sub ReadStore\nEnd Sub");
    const std::wstring typed = Replaced(definition, L"?>", L"?><!DOCTYPE liropluginparameterization>");
    EXPECT_EQ(Outcome(ScriptRun(HostTexts{typed, L""})), kBadText + standin::ToUtf8(typed) + '\n' + refused);
}

TEST_F(Load, ParameterizationIsReadAsTheDocumentItIs) {
    const std::wstring document =
        L"<liropluginsourceparameterization version='1.0'><unit>in</unit><label>run7</label>"
        L"</liropluginsourceparameterization>";
    const std::wstring declared = kDeclaration + document;
    for (const std::wstring& values :
         {document, declared, L"\uFEFF" + declared, L"<?pi x?>" + document, L"\uFEFF<?pi x?>" + document,
          std::wstring(L"<unit>in</unit><label>run</label><label>7</label>")})
        EXPECT_EQ(Seen(WithUnitAndLabel(values)), L"in|run7") << standin::ToUtf8(values);

    // A document with more than its element gives no values, not even twice: text behind it, or an element
    // behind one that is declared.
    for (const std::wstring& values :
         {L"\uFEFF" + declared + L"<x/>", L"<?pi x?>" + document + L"x", declared + L"x", document + L"x"}) {
        const std::size_t end = values.find(L"</liropluginsourceparameterization>") +
                                std::wstring_view(L"</liropluginsourceparameterization>").size();
        EXPECT_EQ(Outcome(WithUnitAndLabel(values)),
                  kBadText + standin::ToUtf8(values) + "\nLine 1, column " +
                      std::to_string(end + 1 - values.starts_with(L'\uFEFF')) +
                      ": comment or processing instruction expected")
            << standin::ToUtf8(values);
    }
}

TEST_F(Load, ParameterizationOfOneElementIsToldApartFromADocument) {
    // A parameter's element holds only its value, so one alone is bare, with a byte-order mark or none.
    const std::pair<std::wstring, std::wstring> bare[] = {
        {L"<label>p7</label>", L"mm|p7"},
        {L"\uFEFF<label>p7</label>", L"mm|p7"},
        {L"\uFEFF<label>p</label><label>7</label>", L"mm|p7"},
        {L"\uFEFF<!-- c --><UNIT>in</UNIT>", L"in|"},
        {L"\uFEFF<other>q</other>", L"mm|"},
    };
    for (const auto& [values, seen] : bare)
        EXPECT_EQ(Seen(WithUnitAndLabel(values)), seen) << standin::ToUtf8(values);

    // One element that holds elements, or any behind the declaration, is a document, whose element must be
    // the parameterization's.
    const std::pair<std::wstring, std::wstring> documents[] = {
        {L"<liropluginsourceparameterisation "
         L"version='1.0'><label>q</label></liropluginsourceparameterisation>",
         L"liropluginsourceparameterisation"},
        {L"\uFEFF<liropluginsourceparameterisation><label>q</label></liropluginsourceparameterisation>",
         L"liropluginsourceparameterisation"},
        {L"<Liropluginsourceparameterization><unit>in</unit></Liropluginsourceparameterization>",
         L"Liropluginsourceparameterization"},
        {kDeclaration +
             L"<liropluginsourceparameterisation><label>q</label></liropluginsourceparameterisation>",
         L"liropluginsourceparameterisation"},
        {L"\uFEFF" + kDeclaration + L"<!-- c --><label>q</label>", L"label"},
        {kDeclaration + L"<p/>", L"p"},
    };
    for (const auto& [values, element] : documents) {
        EXPECT_EQ(Outcome(WithUnitAndLabel(values)),
                  kBadText + standin::ToUtf8(values) + "\nIts document element is " +
                      standin::ToUtf8(element) + ", not liropluginsourceparameterization.")
            << standin::ToUtf8(values);
    }

    // A document that stops inside its element makes no argument, in any form: its reading stops behind the
    // text's last character. An encoding's name may be written in any case.
    const std::wstring document = L"<liropluginsourceparameterization version='1.0'><unit>in</unit>";
    const std::string unended = "input ended before all started tags were ended; last tag started is ";
    const std::pair<std::wstring, std::string> cut[] = {
        {document, unended + "'liropluginsourceparameterization'"},
        {kDeclaration + document, unended + "'liropluginsourceparameterization'"},
        {L"\uFEFF" + document, unended + "'liropluginsourceparameterization'"},
        {L"\uFEFF" + kDeclaration + document, unended + "'liropluginsourceparameterization'"},
        {L"<?xml version='1.0' encoding='utf-16'?>" + document,
         unended + "'liropluginsourceparameterization'"},
        {document + L"<label>x", unended + "'label'"},
        {document + L"<label>x</label></liropluginsourceparameterization",
         "unterminated end tag 'liropluginsourceparameterization'"},
    };
    for (const auto& [values, why] : cut) {
        const std::size_t end = values.size() - values.starts_with(L'\uFEFF') + 1;
        EXPECT_EQ(Outcome(WithUnitAndLabel(values)),
                  kBadText + standin::ToUtf8(values) + "\nLine 1, column " + std::to_string(end) + ": " + why)
            << standin::ToUtf8(values);
    }
}

TEST_F(Load, ParameterizationThatWouldLoseAValueIsRefused) {
    const std::wstring start = L"<liropluginsourceparameterization version='1.0'>";
    const std::wstring end = L"</liropluginsourceparameterization>";
    const auto nested = [](const std::wstring& element) {
        return L"It holds the document element " + element + L" among its parameters.";
    };
    const auto inValue = [](const std::wstring& parameter, const std::wstring& element) {
        return L"The value of " + parameter + L" holds the element " + element +
               L", where only text may stand.";
    };
    const std::wstring document = L"liropluginsourceparameterization";
    const std::pair<std::wstring, std::wstring> refused[] = {
        // A document inside the document, in every form, as it is written.
        {start + L"<unit>in</unit>" + start + L"<label>q</label>" + end + end, nested(document)},
        {kDeclaration + start + L"<unit>in</unit>" + start + L"<label>q</label>" + end + end,
         nested(document)},
        {L"<unit>in</unit>" + start + L"<label>q</label>" + end, nested(document)},
        {L"\uFEFF<label>q</label><LiroPluginSourceParameterization/>",
         nested(L"LiroPluginSourceParameterization")},
        // Bare values behind one, which is then among them as well.
        {L"<liropluginsourceparameterization><label>deep</label></liropluginsourceparameterization>"
         L"<unit>fast</unit>",
         nested(document)},
        {start + L"<unit>in</unit><label>q</label>" + end + L"<unit>cm</unit>", nested(document)},
        {L"\uFEFF<!-- c -->" + start + end + L"\n<?pi x?><other/>", nested(document)},
        {start + end + L"<LiroPluginSourceParameterization/>", nested(document)},
        {start + end + L"<label>q", nested(document)},
        // A value that holds an element, in every form, named as the definition names it.
        {L"<label><b>x</b></label><unit>in</unit>", inValue(L"label", L"b")},
        {L"<unit>in</unit><label>a<b/>c</label>", inValue(L"label", L"b")},
        {L"<label>a<b/>c</label>", inValue(L"label", L"b")},
        {L"\uFEFF<Sqar><b/></Sqar>", inValue(L"sqar", L"b")},
        {start + L"<label>a<b/>c</label>" + end, inValue(L"label", L"b")},
        {kDeclaration + start + L"<LABEL>a<Bold>b</Bold>c</LABEL>" + end, inValue(L"label", L"Bold")},
        {L"<label>p</label><label>7<b/></label>", inValue(L"label", L"b")},
        {L"<unit>in</unit><sqar><b/>true</sqar>", inValue(L"sqar", L"b")},
        {L"<unit>in</unit><label>" + start + end + L"</label>", inValue(L"label", document)},
        // The first fault of the text is the one named.
        {L"<label>a<b/>c</label><unit>in", inValue(L"label", L"b")},
    };
    for (const auto& [values, why] : refused) {
        EXPECT_EQ(Outcome(WithUnitAndLabel(values)),
                  kBadText + standin::ToUtf8(values) + '\n' + standin::ToUtf8(why))
            << standin::ToUtf8(values);
    }

    // An element that is no parameter's is skipped with all that it holds, whatever that is.
    const std::wstring other = L"<other>" + start + L"<label>q</label>" + end + L"<b/></other>";
    for (const std::wstring& values : {L"<unit>in</unit>" + other, start + L"<unit>in</unit>" + other + end})
        EXPECT_EQ(Seen(WithUnitAndLabel(values)), L"in|") << standin::ToUtf8(values);
}

TEST_F(Load, DefinitionTextThatWouldLoseItsTextIsRefused) {
    const auto parameter = [](const std::wstring& children) {
        return L"<templateparameter><name>label</name><type>%8</type>" + children + L"</templateparameter>";
    };
    const std::wstring optional = L"<required>false</required>";
    // Whether the default is used or not, and in any case of the element's name, as the parameterization's
    // values are.
    const std::pair<std::wstring, std::string> refused[] = {
        {optional + L"<defaultvalue>a<b>x</b>c</defaultvalue>", "b"},
        {optional + L"<defaultvalue><b/></defaultvalue>", "b"},
        {optional + L"<DefaultValue>1<Bold>2</Bold></DefaultValue>", "Bold"},
        {optional + L"<defaultvalue>a</defaultvalue><defaultvalue>b<b/></defaultvalue>", "b"},
        {L"<defaultvalue>a<b/></defaultvalue>", "b"},
    };
    for (const auto& [children, element] : refused) {
        const std::wstring definition = DefinitionWith(parameter(children), "label", "label");
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{definition, L""})),
                  kBadText + standin::ToUtf8(definition) + "\nThe value of defaultvalue holds the element " +
                      element + ", where only text may stand.")
            << standin::ToUtf8(children);
    }

    // Every other text of a definition is text alone too: a name, a type or a file's name that lost a part
    // would name another.
    const std::wstring inside = L">x<b/></";
    for (const std::wstring name : {L"name", L"type", L"required", L"configfile"}) {
        const std::wstring definition =
            DefinitionWith(parameter(L"<" + name + inside + name + L">"), "label", "label");
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{definition, L""})),
                  kBadText + standin::ToUtf8(definition) + "\nThe value of " + standin::ToUtf8(name) +
                      " holds the element b, where only text may stand.");
    }
    const std::wstring end = L"</liropluginparameterization>";
    for (const std::wstring name :
         {L"liropluginname", L"programlanguage", L"programfilename", L"lastexporttime"}) {
        const std::wstring definition = Replaced(DefinitionWith(parameter(L""), "label", "label"), end,
                                                 L"<" + name + inside + name + L">" + end);
        EXPECT_EQ(Outcome(ScriptRun(HostTexts{definition, L""})),
                  kBadText + standin::ToUtf8(definition) + "\nThe value of " + standin::ToUtf8(name) +
                      " holds the element b, where only text may stand.");
    }

    // A comment and a section are no elements, and an element that is not the parameter's own is skipped with
    // all that it holds.
    const std::pair<std::wstring, std::wstring> read[] = {
        {optional + L"<defaultvalue>a<!-- b -->c<![CDATA[<d/>]]></defaultvalue>", L"ac<d/>"},
        {optional + L"<defaultvalue>a</defaultvalue><other><defaultvalue><b/></defaultvalue></other>", L"a"},
    };
    for (const auto& [children, seen] : read)
        EXPECT_EQ(Seen(WithParameters(parameter(children), L"", "label", "label")), seen)
            << standin::ToUtf8(children);
}

TEST_F(Load, EachParameterArrivesOnce) {
    // Each container of parameters gives its own.
    const std::wstring split = L"</templateparameters><templateparameters>";
    const std::wstring parameters = Parameter(L"a", L"%8") + split + Parameter(L"b", L"%8") + split +
                                    Parameter(L"c", L"%8") + Parameter(L"d", L"%8") + split + split;
    EXPECT_EQ(
        Seen(WithParameters(parameters, L"<a>A</a><b>B</b><c>C</c><d>D</d>", "w, x, y, z", "z & y & x & w")),
        L"ABCD");
}

TEST_F(Load, RefusedTextIsQuotedByItsHead) {
    const std::wstring refusal = L"<?xml version='1.0' encoding='UTF-16'?><!DOCTYPE p><p>";
    const std::string why = "\nIt declares a document type, which the plug-in does not read.";
    const auto text = [&](std::size_t units, const std::wstring& tail = L"") {
        return refusal + std::wstring(units - refusal.size() - tail.size(), L'x') + tail;
    };
    const std::wstring pair = L"\U0001F600";
    const std::pair<std::wstring, std::wstring> cases[] = {
        {text(1999), text(1999)},
        {text(2000), text(2000)},
        {text(2001), text(2000) + L"..."},
        {text(2000, pair), text(2000, pair)},
        // A pair that the bound would cut is left out whole.
        {text(2001, pair), text(1999) + L"..."},
        {text(2002, pair), text(2000) + L"..."},
        {text(2001, pair + L"x"), text(2000, pair) + L"..."},
    };
    for (const auto& [values, quoted] : cases) {
        EXPECT_EQ(Outcome(WithParameters(Parameter(L"p", L"%8"), values, "p", "1")),
                  kBadText + standin::ToUtf8(quoted) + why)
            << values.size();
    }
}

TEST_F(Load, BareScriptNameIsLookedForInTheCompanionFolder) {
    folder.Write(L"Korviles\\Demo\\Demo.vbs", "Sub ReadStore\nRaiseError \"found\"\nEnd Sub");
    standin::HostRegistry::Instance().Set(L"pluginDirEx", folder.Path().wstring());
    EXPECT_EQ(Outcome(ScriptRun(HostTexts{MakeDefinition(L"Demo.vbs", L"1.7", false), L""})),
              "error 65: found");
    standin::HostRegistry::Instance().Set(L"pluginDirEx", L"");
}

TEST_F(Load, EveryFormOfAScriptGivesOneTree) {
    const std::string ansi =
        "Sub ReadStore\r\n"
        "Root.ChannelGroups.Add(\"g\").Channels.Add(\"c\", eString).Values(1) = \"\xE4\x80\"\r\n"
        "End Sub";
    const std::wstring wide = Replaced({ansi.begin(), ansi.end()}, L"\uFFE4\uFF80", L"\u00E4\u20AC");
    const std::wstring scrambled = EncodeScrambledScript(qo::script::kScriptScrambleKey, wide);
    ASSERT_TRUE(scrambled.starts_with(L"QARKORVILE"));

    const standin::Tree tree = Script(ansi).Tree();
    EXPECT_EQ(tree.Find(L"c").values, Values{L"\u00E4\u20AC"});
    for (const std::string& form :
         {ansi + '\0' + "If Then", Utf16Bytes(wide), Utf16Bytes(wide) + 'x', Utf16Bytes(scrambled)})
        EXPECT_EQ(Script(form).Tree(), tree);
    EXPECT_NE(Outcome(Script(standin::ToUtf8(scrambled))), "ok");
}

TEST_F(Load, ParametersArriveInTheirTypes) {
    const struct {
        const wchar_t* type;
        const wchar_t* text;
        const char* findings;
        Value seen;
    } cases[] = {
        {L"%8", L" a&amp;b \u20AC", "p", L" a&b \u20AC"},
        {L"%3", L"-70000", "TypeName(p) & p", L"Long-70000"},
        {L"%5", L"2.5e-1", "TypeName(p) & p * 4", L"Double1"},
        {L"%11", L"true", "TypeName(p) & p", L"BooleanTrue"},
        {L"%11", L"Rocks", "TypeName(p) & p", L"BooleanTrue"},
        {L"%11", L"0", "TypeName(p) & p", L"BooleanFalse"},
        {L"%7", L"20240229235958123456789", "p", Time{"2024-02-29T23:59:58.123456789"}},
        // A date may stop after any whole field; the parts of a second have up to nine digits.
        {L"%7", L"2024", "p", Time{"2024-01-01T00:00:00.000000000"}},
        {L"%7", L"20240517", "p", Time{"2024-05-17T00:00:00.000000000"}},
        {L"%7", L"20240517103000", "p", Time{"2024-05-17T10:30:00.000000000"}},
        {L"%7", L"202405171030005", "p", Time{"2024-05-17T10:30:00.500000000"}},
        {L"%7", L"20000229", "p", Time{"2000-02-29T00:00:00.000000000"}},
        {L"%7", L"00001231235959", "p", Time{"0000-12-31T23:59:59.000000000"}},
        // Blanks may stand around a number, and an integer takes the whole of its range.
        {L"%3", L" \n\t2147483647 ", "TypeName(p) & p", L"Long2147483647"},
        {L"%3", L"-2147483648", "TypeName(p) & p", L"Long-2147483648"},
        {L"%3", L"+007", "TypeName(p) & p", L"Long7"},
        // An integer may have an exponent where the number is one.
        {L"%3", L"1.5e1", "TypeName(p) & p", L"Long15"},
        {L"%3", L"-2E+03", "TypeName(p) & p", L"Long-2000"},
        {L"%5", L" -.5E+1\t", "TypeName(p) & p * 2", L"Double-10"},
        {L"%5", L"1.", "TypeName(p) & p", L"Double1"},
        {L"%1", L"x", "TypeName(p)", L"Null"},
        // A real number reads as in a data file, and so do the words for no finite one, in either case.
        {L"%5", L"2.5d1", "TypeName(p) & p", L"Double25"},
        {L"%5", L"0e5", "TypeName(p) & p", L"Double0"},
        {L"%5", L"NaN", "TypeName(p)", L"Null"},
        {L"%5", L"-INF", "TypeName(p)", L"Null"},
        {L"%5", L"+INF", "TypeName(p)", L"Null"},
        {L"%5", L"inf", "TypeName(p)", L"Null"},
        {L"%5", L"-Infinity", "TypeName(p)", L"Null"},
        {L"%5", L"nan", "TypeName(p)", L"Null"},
        // An empty element is an empty text, in place of the default.
        {L"%8", L"", "TypeName(p) & \"[\" & p & \"]\"", L"String[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(standin::ToUtf8(c.text));
        const std::wstring value = L"<P>" + std::wstring(c.text) + L"</P>";
        EXPECT_EQ(Seen(WithParameters(Parameter(L"p", c.type, L"1"), value, "p", c.findings)), c.seen);
        EXPECT_EQ(Seen(WithParameters(Parameter(L"p", c.type, c.text), L"", "p", c.findings)), c.seen);
    }
}

TEST_F(Load, ParametersArriveLastFirst) {
    const std::wstring parameters =
        Parameter(L"a", L"%8") + Parameter(L"b", L"%8") + Parameter(L"c", L"%8", L"C");
    const std::wstring bare = L"<b>B</b><other><a>no</a></other><b>2</b>";
    const std::wstring end = L"</liropluginsourceparameterization>";
    for (const std::wstring& values : {bare, Replaced(standin::MakeParameterization(L""), end, bare + end)})
        EXPECT_EQ(Seen(WithParameters(parameters, values, "x, y, z", "x & \"|\" & y & \"|\" & z")), L"C|B2|");
}

TEST_F(Load, FileParameterArrivesOpen) {
    const std::wstring values =
        L"<filename>" + standin::EscapeXml(folder.Write(L"R&D \u20AC.dat", "12345")) + L"</filename>";
    for (const std::wstring& parameter :
         {Parameter(L"filename", L"filename"),
          std::wstring(L"<templateparameter><name>filename</name></templateparameter>")})
        EXPECT_EQ(Seen(WithParameters(parameter, values, "File", "File.Size")), 5);
}

TEST_F(Load, FirstUnusableParameterIsReported) {
    const std::wstring missing = folder.PathOf(L"missing.dat");
    const struct {
        std::wstring parameters;
        std::wstring values;
        std::string outcome;
    } cases[] = {
        {Parameter(L"a", L"%11") + Parameter(L"b", L"%11"), L"<a>yes</a>", kBadText + "a"},
        {Parameter(L"short", L"%2"), L"<short>1</short>", kBadText + "short"},
        {Parameter(L"Filename", L"filename"), L"", kBadText + "Filename"},
        {Parameter(L"filename", L"NoSuchPlugin"), L"<filename>x</filename>", kBadText + "filename"},
        {Parameter(L"filename", L"filename"), standin::MakeParameterization(missing),
         "error 65: Cannot open the file " + standin::ToUtf8(missing)},
        {Parameter(L"a", L"%8"), L"<a>cut", kBadText + "<a>cut\nLine 1, column 9: expected end of tag 'a'"},
        // A number that the source leaves out is no 0.
        {Parameter(L"count", L"%3"), L"<other>5</other>", kBadText + "count"},
        {Parameter(L"ratio", L"%5"), standin::MakeParameterization(L""), kBadText + "ratio"},
        {Parameter(L"count", L"%3") + Parameter(L"short", L"%2"), L"<other>1</other>", kBadText + "count"},
        // Nor is one whose element is empty, or whose default is.
        {Parameter(L"rate", L"%5"), L"<rate></rate>", kBadText + "rate"},
        {Parameter(L"count", L"%3"), Replaced(standin::MakeParameterization(L""), L"</", L"<count/></"),
         kBadText + "count"},
        {Parameter(L"count", L"%3", L"7"), L"<count/>", kBadText + "count"},
        {Parameter(L"rate", L"%5", L"2.5") + Parameter(L"count", L"%3", L""), L"<Rate></Rate>",
         kBadText + "rate"},
        {Parameter(L"count", L"%3", L""), L"", kBadText + "count"},
        // A date neither.
        {Parameter(L"stamp", L"%7"), L"<other>20240517</other>", kBadText + "stamp"},
        {Parameter(L"stamp", L"%7"), L"<stamp/>", kBadText + "stamp"},
        {Parameter(L"stamp", L"%7", L""), L"", kBadText + "stamp"},
        {Parameter(L"stamp", L"%7", L"20240517") + Parameter(L"count", L"%3"), L"<count>x</count>",
         kBadText + "count"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(WithParameters(c.parameters, c.values, "p", "1")), c.outcome);

    // A text that is not wholly a value of its type, as the element or as the default.
    const struct {
        const wchar_t* type;
        const wchar_t* text;
    } unreadable[] = {
        // A date is the digits of year, month, day, hour, minute, second and the parts of a second alone.
        {L"%7", L"2024-05-17"},
        {L"%7", L"17.05.2024"},
        {L"%7", L"garbage"},
        {L"%7", L" 20240517"},
        {L"%7", L"20240517 "},
        {L"%7", L"+2024"},
        {L"%7", L"202405171"},
        {L"%7", L"202405171030001234567890"},
        {L"%7", L"2024051710300012345678901"},
        // Its fields lie in the calendar.
        {L"%7", L"20241301"},
        {L"%7", L"20240001"},
        {L"%7", L"20240500"},
        {L"%7", L"20240431"},
        {L"%7", L"20230229"},
        {L"%7", L"19000229"},
        {L"%7", L"00000229"},
        {L"%7", L"20240517240000"},
        {L"%7", L"20240517106000"},
        {L"%7", L"20240517103060"},
        // A number is no other text, and an integer fits 32 bits.
        {L"%3", L"abc"},
        {L"%3", L" "},
        {L"%3", L"5abc"},
        {L"%3", L"5.7"},
        {L"%3", L"5.7e0"},
        {L"%3", L"12e"},
        {L"%3", L"e5"},
        {L"%3", L"25e-1"},
        {L"%3", L"3e9"},
        {L"%3", L"5 6"},
        {L"%3", L"-"},
        {L"%3", L"2147483648"},
        {L"%3", L"-2147483649"},
        {L"%3", L"99999999999"},
        {L"%5", L"abc"},
        {L"%5", L" "},
        {L"%5", L"1.5x"},
        {L"%5", L"1,5"},
        {L"%5", L"."},
        {L"%5", L"-"},
        {L"%5", L"1e"},
        {L"%5", L"e5"},
        {L"%5", L"1.5 2"},
        {L"%5", L"1e+"},
        {L"%5", L"++1"},
        {L"%5", L"INFx"},
        {L"%5", L"infinite"},
        {L"%3", L"INF"},
        {L"%11", L""},
        {L"%11", L" "},
        {L"%11", L"abc"},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(standin::ToUtf8(c.text));
        const std::wstring element = L"<p>" + std::wstring(c.text) + L"</p>";
        EXPECT_EQ(Outcome(WithParameters(Parameter(L"p", c.type), element, "p", "1")), kBadText + "p");
        EXPECT_EQ(Outcome(WithParameters(Parameter(L"p", c.type, c.text), L"", "p", "1")), kBadText + "p");
    }
}

TEST_F(Load, WhatTheScriptLeavesBehindEndsCleanly) {
    ScriptRun run(R"(
        Set kept = New Leftover
        Root.Properties.Add "entry", Korvile
        Root.Properties.Add "own", New Leftover
        Note "done")",
                  {.globals = R"(
        Dim kept
        Class Leftover
            Sub Class_Terminate
                Root.ChannelGroups.Add "late"
                RaiseError "too late"
            End Sub
        End Class)"});
    EXPECT_EQ(run.Notes(), Notes{"done"});
    run.Close();
}

}  // namespace
}  // namespace liro::test
