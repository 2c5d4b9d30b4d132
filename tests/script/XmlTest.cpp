#include <array>
#include <memory>

#include <gmock/gmock.h>
#include <xercesc/util/BinInputStream.hpp>

#include "script/LiroPluginHelper.h"
#include "script/XmlPlatform.h"
#include "script/xml/InStream.h"
#include "script/xml/SAXErrHandler.h"
#include "script/xml/SaxParse.h"
#include "support/TempFolder.h"

namespace qo::script {
namespace {

class Xml : public testing::Test {
protected:
    // Reads <r><t>TEXT</t></r>.
    HRESULT Parse(const std::wstring& document) {
        text.clear();
        return ParseXmlText(std::wstring(kXmlDeclaration) + document, L"r", *root);
    }

    void SetUp() override {
        root->AddTextChild(L"t", ISAXStateImpl::Repeat::Replaces, [this](const std::wstring& read) {
            if (read == L"throw")
                throw std::bad_alloc();
            text = read;
        });
    }

    std::optional<std::int64_t> FileExportTime(const std::string& content, const wchar_t* type = L"Type") {
        return PLUGIN::CLiroPluginHelper::ReadFileExportTime(
            StringBase(folder.Write(L"\u00E4 #%20.xml", content)), type);
    }

    XmlPlatformGuard xml{true};
    liro::test::TempFolder folder;
    ComPtr<ISAXStateImpl> root = MakeCom<ISAXStateImpl>();
    std::wstring text;
};

std::wstring Doctype(const std::wstring& declarations) {
    return L"<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT t ANY>" + declarations + L"]>";
}

// Entity N stands for ten to the N times entity 0.
std::wstring NestedEntities(const std::wstring& kind, const std::wstring& reference,
                            const std::wstring& leaf) {
    std::wstring declarations = L"<!ENTITY " + kind + L" e0 '" + leaf + L"'>";
    for (int level = 1; level <= 12; ++level) {
        declarations += L"<!ENTITY " + kind + L" e" + std::to_wstring(level) + L" '";
        for (int i = 0; i < 10; ++i)
            declarations += reference + L'e' + std::to_wstring(level - 1) + L';';
        declarations += L"'>";
    }
    return declarations;
}

TEST_F(Xml, OnlyTheDocumentElementMustMatchInCase) {
    EXPECT_EQ(Parse(L"<r><T>a</T></r>"), S_OK);
    EXPECT_EQ(text, L"a");
    EXPECT_EQ(Parse(L"<R><t>a</t></R>"), S_OK);
    EXPECT_EQ(text, L"");
}

TEST_F(Xml, FailedParseReleasesItsStates) {
    EXPECT_EQ(Parse(L"<r><t>cut"), E_FAIL);
    EXPECT_EQ(ParseXmlText(L"<r/>", L"r", *root), E_FAIL);
    EXPECT_EQ(ParseXmlText({}, L"r", *root), E_FAIL);
    EXPECT_THROW(Parse(L"<r><t>throw</t></r>"), std::bad_alloc);
    root->AddRef();
    EXPECT_EQ(root->Release(), 1u);
}

TEST_F(Xml, WarningIsNotedButOnlyAnErrorFails) {
    CSAXErrHandler errors;
    errors.warning({L"w", L"public", L"system", 3, 5});
    EXPECT_TRUE(errors.HasWarning());
    EXPECT_FALSE(errors.HasError());
    EXPECT_THAT(errors.LastPosition(), testing::FieldsAre(5u, 3u, L"public", L"system"));
    errors.error({L"e", nullptr, nullptr, 0x100000000, 1});
    EXPECT_TRUE(errors.HasError());
    EXPECT_THAT(errors.LastPosition(), testing::FieldsAre(1u, 0x100000000u, L"", L""));
    errors.resetErrors();
    EXPECT_FALSE(errors.HasWarning() || errors.HasError());
    errors.fatalError({L"f", nullptr, nullptr, 1, 1});
    EXPECT_TRUE(errors.HasError());
}

TEST_F(Xml, FailureSaysWhy) {
    const std::wstring doctype = L"It declares a document type, which the plug-in does not read.";
    const std::wstring declaration(kXmlDeclaration);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {declaration + L"<r><t>a</r>", L"Line 1, column 49: expected end of tag 't'"},
        {declaration + L"\n<r/>\n<r/>", L"Line 3, column 1: comment or processing instruction expected"},
        {L"<r><t>a</t></r>", L"It does not begin with the XML declaration."},
        {L"<?xml version='1.0' encoding='UTF-8'?><r/>",
         L"Its XML declaration names the encoding UTF-8, but the text arrives as UTF-16."},
        // A harmless one too: the texts that are read have no use for it.
        {declaration + Doctype(L"") + L"<r><t>a</t></r>", doctype},
        {declaration + Doctype(NestedEntities(L"", L"&", L"x")) + L"<r><t>&e12;</t></r>", doctype},
    };
    for (const auto& [document, reason] : cases) {
        std::wstring why;
        text.clear();
        EXPECT_EQ(ParseXmlText(document, L"r", *root, &why), E_FAIL) << document;
        EXPECT_EQ(why, reason) << document;
        EXPECT_EQ(text, L"");
    }
    // What the caller put in front counts for no column.
    std::wstring why;
    EXPECT_EQ(ParseXmlText(declaration + L"<r><t>a</r>", L"r", *root, &why, declaration.size()), E_FAIL);
    EXPECT_EQ(why, L"Line 1, column 10: expected end of tag 't'");
}

TEST_F(Xml, InputHandsOutItsOwnCopyOfTheText) {
    std::unique_ptr<xercesc::BinInputStream> stream;
    {
        const InStream input(L"<r>\u20AC</r>");
        EXPECT_STREQ(input.getSystemId(), L"parse from string");
        stream.reset(input.makeStream());
    }
    std::array<XMLByte, 64> bytes{};
    const XMLSize_t count = stream->readBytes(bytes.data(), bytes.size());
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), count / sizeof(wchar_t)),
              L"<r>\u20AC</r>");
}

TEST_F(Xml, DoctypeReadsNoFile) {
    const std::wstring secret = folder.Write(L"secret.txt", "secret");
    const std::wstring dtd = folder.Write(L"a.dtd", "<!ELEMENT r ANY><!ELEMENT t ANY><!ENTITY e 'secret'>");
    for (const std::wstring& doctype :
         {Doctype(L"<!ENTITY e SYSTEM '" + secret + L"'>"), L"<!DOCTYPE r SYSTEM '" + dtd + L"'>",
          L"<!DOCTYPE r [<!ENTITY % p SYSTEM '" + dtd + L"'>%p;]>"}) {
        EXPECT_EQ(Parse(doctype + L"<r><t>&e;</t></r>"), E_FAIL) << doctype.c_str();
        EXPECT_EQ(text, L"");
    }
}

std::string StoreType(const std::string& name, const std::string& definitionChildren) {
    return "<storetype name='" + name + "'><other/><liropluginparam> <![CDATA[<?xml version='1.0'?>" +
           "<liropluginparameterization>" + definitionChildren +
           "</liropluginparameterization>]]></liropluginparam></storetype>";
}

// A store-type file whose type is named by entities.
std::string StoreTypeFile(const std::wstring& declarations, const std::string& typeName,
                          const std::string& elements = "") {
    const std::wstring doctype =
        L"<!DOCTYPE a [<!ELEMENT a ANY><!ELEMENT storetype ANY><!ELEMENT other ANY>"
        L"<!ELEMENT liropluginparam ANY><!ATTLIST storetype name CDATA #IMPLIED>" +
        declarations + L"]>";
    return std::string(doctype.begin(), doctype.end()) + "<a>" + elements +
           StoreType(typeName, "<lastexporttime>7</lastexporttime>") + "</a>";
}

TEST_F(Xml, EntitiesOfAStoreTypeFileExpandWithinBounds) {
    EXPECT_EQ(FileExportTime(StoreTypeFile(L"<!ENTITY x 'x'><!ENTITY b '&x;&amp;&x;'>", "&b;"), L"x&x"), 7);
    // Those that XML predefines, and character references, nest nothing.
    std::wstring harmless, expanded;
    std::string name;
    for (int i = 0; i < 16; ++i) {
        harmless += L"<!ENTITY n" + std::to_wstring(i) + L" 'a&amp;b&lt;&#120;'>";
        name += "&n" + std::to_string(i) + ';';
        expanded += L"a&b<x";
    }
    EXPECT_EQ(FileExportTime(StoreTypeFile(harmless, name), expanded.c_str()), 7);

    const std::wstring general = NestedEntities(L"", L"&", L"x");
    EXPECT_EQ(FileExportTime(StoreTypeFile(general, "&e12;")), std::nullopt);
    EXPECT_EQ(
        FileExportTime(StoreTypeFile(general + L"<!ATTLIST other a CDATA '&e12;'>", "Type", "<other/>")),
        std::nullopt);
    EXPECT_EQ(FileExportTime(StoreTypeFile(NestedEntities(L"%", L"&#37;", L"<!---->") + L"%e12;", "Type")),
              std::nullopt);
}

TEST_F(Xml, ExportTimeIsFoundInAStoreTypeFile) {
    const std::string seven = "<lastexporttime>7</lastexporttime>";
    EXPECT_EQ(FileExportTime("<!-- c --><a> <b name='Type'/>" + StoreType("x", "") +
                             StoreType("TYPE", seven) + "</a>"),
              7);
    EXPECT_EQ(FileExportTime("<a>" + StoreType("Type", "") + StoreType("Type", seven) + "</a>"), INT64_MIN);
    EXPECT_EQ(FileExportTime("<a>" + StoreType("", seven) + "</a>", L""), std::nullopt);

    folder.Write(L"outside.xml", StoreType("Type", seven));
    for (const std::string& content : std::initializer_list<std::string>{
             "", "<a/>", "<a>" + StoreType("Type", seven), "<a>" + StoreType("Type", "<cut>") + "</a>",
             "<a><storetype name='Type'/></a>",
             "<a><storetype name='Type'><liropluginparam>text</liropluginparam></storetype></a>",
             "<!DOCTYPE a [<!ENTITY e SYSTEM 'outside.xml'>]><a>&e;</a>"})
        EXPECT_EQ(FileExportTime(content), std::nullopt) << content;
}

}  // namespace
}  // namespace qo::script
