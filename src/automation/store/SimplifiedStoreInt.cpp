#include "automation/store/SimplifiedStoreInt.h"

#include "automation/file/FileInfoInt.h"
#include "automation/wrapper/Errors.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

ComPtr<IQARSimplifiedStore> automation::WrapStore(ISimplifiedStoreImpl* store) {
    return MakeCom<CQARSimplifiedStoreInt>(store);
}

const DispatchMap& CQARSimplifiedStoreInt::GetDispatchMap() const {
    using I = IQARSimplifiedStore;
    static const DispatchMap map({
        Member<&I::get_Children>(L"Children", 1),
        Member<&I::get_PluginName>(L"PluginName", 2, {kNotImplemented}),
        Member<&I::get_Parameters>(L"Parameters", 3),
        Member<&I::get_ConfigFileName>(L"ConfigFileName", 4),
        Member<&I::get_FileInfo>(L"FileInfo", 5),
    });
    return map;
}

HRESULT CQARSimplifiedStoreInt::get_Children(IQARElements** result) {
    return Forward(result, &Impl::get_Children, WrapElements);
}

HRESULT CQARSimplifiedStoreInt::get_PluginName(BSTR* result) {
    return Forward(result, &Impl::get_PluginName);
}

HRESULT CQARSimplifiedStoreInt::get_Parameters(BSTR* result) {
    return Forward(result, &Impl::get_Parameters);
}

HRESULT CQARSimplifiedStoreInt::get_ConfigFileName(BSTR* result) {
    return Forward(result, &Impl::get_ConfigFileName);
}

HRESULT CQARSimplifiedStoreInt::get_FileInfo(IDispatch** result) {
    return Answer(result, [&] {
        StringBase path;
        const HRESULT code = GetImpl()->get_FileInfo(path);
        return code == S_OK ? SetResult(result, MakeCom<CFileInfoInt>(path)) : code;
    });
}
