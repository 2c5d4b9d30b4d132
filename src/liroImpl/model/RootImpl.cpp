#include "liroImpl/model/RootImpl.h"

#include "liroImpl/model/ElementKinds.h"
#include "liroImpl/model/com/VariantConversion.h"

namespace qo::qar::liroImpl {

RootImpl::RootImpl(std::wstring_view name, double version)
    : RefCounted(kRootKind, BuiltInProperties::OfRoot(), name, version),
      m_link(std::make_shared<IRootImpl*>(this)) {}

RootImpl::~RootImpl() {
    *m_link = nullptr;
}

HRESULT RootImpl::QueryInterface(REFIID id, void** out) {
    return AnswerQuery<IRootImpl>(this, id, out);
}

// A text property keeps a number, Null or Empty as it was given.
HRESULT RootImpl::get_Name(StringBase& name) {
    Variant value;
    if (const HRESULT result = NameProperty().get_Value(value.Put()); FAILED(result))
        return result;
    return value.vt == VT_NULL ? com::CopyText(L"", name) : com::VariantToText(name, value);
}

HRESULT RootImpl::put_Name(StringBase& name) {
    return name.IsEmpty() ? E_INVALIDARG : NameProperty().SetValueText(name);
}

HRESULT RootImpl::get_ChannelGroups(IChannelGroupCollectionImpl** groups) {
    return HandOut(this, groups);
}

HRESULT RootImpl::AddChannelGroup(std::wstring_view name, IChannelGroupImpl** group) {
    return com::Guarded([&] {
        const std::wstring uniqueName = MakeUniqueName(name);
        const auto added = MakeCom<ChannelGroupImpl>(uniqueName, m_link, Version());
        Append(*added, uniqueName);
        return HandOut(added.Get(), group);
    });
}

}  // namespace qo::qar::liroImpl
