#include "liroImpl/model/channels/ChannelCollectionImpl.h"

#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/channels/ChannelImpl.h"
#include "liroImpl/model/channels/ImplicitChannelImpl.h"
#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/VariantTypes.h"
#include "liroImpl/processors/ProcessorFactory.h"

namespace qo::qar::liroImpl {
namespace {

bool IsValueOf(enumDataType type, const VARIANT& value) {
    bool empty = false;
    return com::IsVariantOfDataType(type, empty, value) && !empty;
}

// The type of a processed channel that takes a source over.
enumDataType ProcessedTypeFor(enumDataType sourceType, double version) {
    if (sourceType == com::kHostTextType)
        return eString;
    return version >= kVersion1_7 && sourceType >= eI8 && sourceType <= eR32 ? eR64 : sourceType;
}

HRESULT TakeOver(IProcessedChannelImpl& channel, IChannelImpl& source) {
    ComPtr<IProcessedChannelCollectionImpl> inputs;
    ComPtr<IPropertyCollectionImpl> from;
    ComPtr<IPropertyCollectionImpl> to;
    HRESULT result = channel.get_Channels(inputs.Put());
    if (SUCCEEDED(result))
        result = inputs->Add(&source);
    if (SUCCEEDED(result))
        result = source.get_Properties(from.Put());
    if (SUCCEEDED(result))
        result = channel.get_Properties(to.Put());
    return FAILED(result) ? result : to->AddProperties(from.Get(), L"");
}

}  // namespace

void ChannelCollectionImpl::ForgetGroup() {
    for (const auto& channel : Items())
        OnRemove(*channel);
    m_group = nullptr;
}

void ChannelCollectionImpl::OnRemove(IChannelImpl& channel) {
    // Once the group is gone, a direct-access channel may have joined another.
    if (!m_group)
        return;
    if (const auto intern = Query<CChannelIntern>(&channel))
        intern->ClearChannelGroup();
}

template <class Channel>
HRESULT ChannelCollectionImpl::AppendNew(const ComPtr<Channel>& channel, std::wstring_view name,
                                         Channel** out) {
    Append(*channel, name);
    return HandOut(channel.Get(), out);
}

HRESULT ChannelCollectionImpl::Add(std::wstring_view name, enumDataType type, IChannelImpl** channel) {
    return com::Guarded([&] {
        const std::wstring uniqueName = MakeUniqueName(name);
        const auto added = CreateExplicitChannel(uniqueName, type, m_group, m_version);
        return added ? AppendNew(added, uniqueName, channel) : E_INVALIDARG;
    });
}

HRESULT ChannelCollectionImpl::AddImplicitChannel(std::wstring_view name, const VARIANT& start,
                                                  const VARIANT& increment, enumDataType type,
                                                  std::int32_t length, IImplicitChannelImpl** channel) {
    if (!IsValueOf(type, start) || !IsValueOf(type, increment))
        return DISP_E_TYPEMISMATCH;
    if (length < 0)
        return E_INVALIDARG;
    return com::Guarded([&] {
        const std::wstring uniqueName = MakeUniqueName(name);
        return AppendNew(
            CreateImplicitChannel(uniqueName, start, increment, type, length, m_group, m_version), uniqueName,
            channel);
    });
}

HRESULT ChannelCollectionImpl::AddDirectAccessChannel(IDirectAccessChannelImpl* channel) {
    if (!channel)
        return E_POINTER;
    return com::Guarded([&] {
        StringBase name;
        HRESULT result = MakeChannelName(*channel, name);
        if (SUCCEEDED(result))
            result = channel->AttachToGroup(m_group);
        if (FAILED(result))
            return result;
        try {
            Append(*channel, name);
        } catch (...) {
            OnRemove(*channel);
            throw;
        }
        return S_OK;
    });
}

// The channel's block may answer a new name with yet another, so this goes on until both accept one.
HRESULT ChannelCollectionImpl::MakeChannelName(IChannelImpl& channel, StringBase& name) {
    HRESULT result = channel.get_Name(name);
    while (SUCCEEDED(result) && (name.IsEmpty() || Contains(name))) {
        result = MakeNameUnique(name);
        if (SUCCEEDED(result))
            result = channel.put_Name(name);
    }
    return result;
}

HRESULT ChannelCollectionImpl::AddProcessedChannel(std::wstring_view name, enumDataType type,
                                                   IChannelProcessorImpl* processor,
                                                   IProcessedChannelImpl** channel) {
    if (m_version < kVersion1_5)
        return E_NOTIMPL;
    if (!channel)
        return E_POINTER;
    return com::Guarded([&] {
        IChannelProcessorImpl& chosen = processor ? *processor : GetDefaultProcessor();
        const std::wstring uniqueName = MakeUniqueName(name);
        if (const HRESULT result = CheckProcessedType(type); FAILED(result))
            return result;
        return AppendNew(CreateProcessedChannel(uniqueName, type, chosen, m_group, m_version), uniqueName,
                         channel);
    });
}

HRESULT ChannelCollectionImpl::AddProcessedChannelFromChannel(IChannelImpl* source,
                                                              IChannelProcessorImpl* processor,
                                                              IProcessedChannelImpl** channel) {
    if (m_version < kVersion1_5)
        return E_NOTIMPL;
    if (!source || !channel)
        return E_POINTER;
    enumDataType type = eNoType;
    StringBase name;
    ComPtr<IProcessedChannelImpl> added;
    HRESULT result = source->get_DataType(&type);
    if (SUCCEEDED(result))
        result = source->get_Name(name);
    if (SUCCEEDED(result))
        result = AddProcessedChannel(name, ProcessedTypeFor(type, m_version), processor, added.Put());
    if (SUCCEEDED(result))
        result = TakeOver(*added, *source);
    return FAILED(result) ? result : HandOut(added.Get(), channel);
}

HRESULT ChannelCollectionImpl::CheckProcessedType(enumDataType type) const {
    if (!com::IsElementType(type))
        return E_INVALIDARG;
    if (m_version >= kVersion1_7 && com::IsNumericType(type) && type != eR64)
        return TYPE_E_WRONGTYPEKIND;
    return type == eI8 && m_version < kVersion1_6 ? E_NOTIMPL : S_OK;
}

IChannelProcessorImpl& ChannelCollectionImpl::GetDefaultProcessor() {
    if (!m_defaultProcessor)
        m_defaultProcessor = CreateChannelProcessor(ProcessorKind::kConcat, m_version);
    return *m_defaultProcessor;
}

}  // namespace qo::qar::liroImpl
