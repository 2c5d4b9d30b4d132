/*
 * Makes a Variant argument from a template parameter and the text of its value, and reports a
 * misfit or a failed opening as a thrown cErrCode. CParameterCreatorImpl converts plain values by
 * their VARTYPE and passes the type code kFileOrStore on to its second creator. That one opens a
 * file when the parameter has no plug-in name, and a store otherwise.
 */
#include "script/definition/ParameterCreator.h"

#include <new>

#include "automation/interfaces/TreeInterfaces.h"
#include "base/StringCompare.h"
#include "datacache/ErrCode.h"
#include "liroImpl/model/com/VariantConversion.h"

namespace qo::script {
namespace {

using qar::com::cErrCode;

// Success without an object counts as a failure too. Apart from the two codes kept here, the
// caller's choice applies: kCannotRead for a file, kOutOfRange for a store.
Variant ToArgument(HRESULT opened, ComPtr<IDispatch> object, cErrCode otherFailure) {
    if (opened == E_ACCESSDENIED)
        throw cErrCode::kCannotRead;
    if (opened == E_OUTOFMEMORY)
        throw cErrCode::kOutOfMemory;
    if (FAILED(opened) || !object)
        throw otherFailure;
    return Variant(std::move(object));
}

Variant OpenFile(IKorvile& root, const std::wstring& path) {
    ComPtr<IDispatch> file;
    const HRESULT opened = root.OpenFile(Bstr(path).Get(), file.Put());
    return ToArgument(opened, file, cErrCode::kCannotRead);
}

Variant OpenStore(IKorvile& root, const TemplateParameter& parameter, const std::wstring& value) {
    ComPtr<IQARSimplifiedStore> store;
    const HRESULT opened = root.OpenStore(Bstr(value).Get(), Bstr(parameter.pluginName).Get(),
                                          Variant(parameter.configFile), store.Put());
    return ToArgument(opened, store, cErrCode::kOutOfRange);
}

}  // namespace

Variant CParameterCreatorImpl::Create(const TemplateParameter& parameter, const std::wstring& value) {
    if (parameter.typeCode == TemplateParameter::kFileOrStore)
        return m_userDefined.Create(parameter, value);
    // Other Boolean text, and this word for any other type, goes through TextToVariant.
    if (parameter.typeCode == VT_BOOL && IsWordForTrue(value))
        return Variant::Boolean(true);
    Variant argument;
    if (FAILED(qar::com::TextToVariant(static_cast<VARTYPE>(parameter.typeCode), value, &argument)))
        throw cErrCode::kOutOfRange;
    return argument;
}

Variant CUserDefinedParameterCreatorImpl::Create(const TemplateParameter& parameter,
                                                 const std::wstring& value) {
    // The match is exact, so "FileName" is refused before anything is opened.
    if (parameter.name != TemplateParameter::kFileName)
        throw cErrCode::kOutOfRange;
    try {
        return parameter.pluginName.empty() ? OpenFile(m_root, value) : OpenStore(m_root, parameter, value);
    } catch (const std::bad_alloc&) {
        // CParameterList's error path starts from a cErrCode, so a failed allocation is translated
        // into one here.
        throw cErrCode::kOutOfMemory;
    }
}

bool IsWordForTrue(std::wstring_view text) {
    return pkl::EqualsNoCase(text, L"rocks");
}

}  // namespace qo::script
