/*
 * Exposes a group's channel collection to scripts and picks the automation object that fits a
 * channel. An Add method turns the script's arguments into what the implementation's collection
 * takes and answers with a wrapper for the added channel. Failures travel as HRESULTs, and the
 * error tables tie these codes to the messages for the script, so a new return code needs a
 * matching row. Items read from the collection go through WrapChannel, which the inputs of
 * processed channels use too. The wrapper factory is held by reference and must outlive the
 * collection.
 */
#include "automation/tree/ChannelsInt.h"

#include "automation/tree/ChannelInt.h"
#include "automation/tree/ImplicitChannelInt.h"
#include "automation/wrapper/Errors.h"
#include "liroImpl/model/ElementKinds.h"
#include "liroImpl/model/IChannelProcessorImpl.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

constexpr ErrorRow kNestedProcessedChannel{E_ACCESSDENIED, kMsgNestedProcessedChannel};
// Texts known only at run time come from functions such as Argument<0>, which counts from zero, so
// Argument<3> for AddImplicitChannel is its size.
constexpr ErrorRow kBadName{E_FAIL, kMsgInvalidArgumentValue, Argument<0>, L"Name", MemberName};

// A null name makes Add return E_POINTER, which the script sees as NULL given for Name.
constexpr ErrorRow kAddErrors[] = {
    kNotLoadedData,
    kBadName,
    {E_POINTER, kMsgInvalidArgumentValue, L"NULL", L"Name", MemberName},
    {E_INVALIDARG, kMsgInvalidArgumentValue, DataTypeArgument<1>, L"DataType", MemberName},
};
constexpr ErrorRow kAddDirectAccessErrors[] = {
    kNotLoadedData,
    {E_POINTER, kMsgWrongArgumentType, L"DirectAccessChannel", MemberName, L"IDirectAccessChannel"},
    {DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, L"DirectAccessChannel", MemberName, L"IDirectAccessChannel"},
    {E_ACCESSDENIED, kMsgInvalidDirectChannel},
    {E_HANDLE, kMsgInvalidDirectChannel},
};
constexpr ErrorRow kAddImplicitErrors[] = {
    kNotLoadedData,
    kBadName,
    {DISP_E_TYPEMISMATCH, kMsgImplicitTypeMismatch},
    {E_INVALIDARG, kMsgInvalidArgumentValue, Argument<3>, L"Size", MemberName},
};
// AddNamed and AddFromInput answer DISP_E_TYPEMISMATCH for whichever argument has the wrong type;
// this table words that code as a wrong NameOrChannel.
constexpr ErrorRow kAddProcessedErrors[] = {
    kNotImplemented,
    kNestedProcessedChannel,
    {DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, L"NameOrChannel", MemberName, L"StringOrChannel"},
    {TYPE_E_WRONGTYPEKIND, kMsgInvalidArgumentValue, VarTypeOfArgument<1>, L"DataType", MemberName},
    {E_INVALIDARG, kMsgInvalidArgumentValue, Argument<0>, L"Name", MemberName},
};
constexpr ErrorRow kAddStoreErrors[] = {
    kNotImplemented,
    kNestedProcessedChannel,
    {E_INVALIDARG, kMsgWrongArgumentType, L"StoreChannel", MemberName, L"Channel"},
};

// False for a value that is no processor. One that was left out gives null, the collection's default.
bool ToProcessor(ComPtr<IChannelProcessorImpl>& processor, const VARIANT& argument) {
    processor = Unwrap<IChannelProcessorImpl>(argument);
    // A null pointer alone can't tell a wrong object from an argument that was left out, so
    // IsOmitted settles it.
    return processor || IsOmitted(argument);
}

HRESULT AddNamed(IChannelCollectionImpl& channels, std::wstring_view name, const VARIANT& dataType,
                 const VARIANT& processorArgument, IProcessedChannelImpl** channel) {
    Variant type;
    ComPtr<IChannelProcessorImpl> processor;
    if (FAILED(type.ConvertFrom(dataType, VT_I4)) || !ToProcessor(processor, processorArgument))
        return DISP_E_TYPEMISMATCH;
    // The number is cast without a range check, so one outside enumDataType reaches the collection
    // as it is.
    return channels.AddProcessedChannel(name, static_cast<enumDataType>(type.lVal), processor.Get(), channel);
}

HRESULT AddFromInput(IChannelCollectionImpl& channels, const VARIANT& inputArgument,
                     const VARIANT& processorArgument, IProcessedChannelImpl** channel) {
    const auto input = Unwrap<IChannelImpl>(inputArgument);
    ComPtr<IChannelProcessorImpl> processor;
    if (!input || !ToProcessor(processor, processorArgument))
        return DISP_E_TYPEMISMATCH;
    return channels.AddProcessedChannelFromChannel(input.Get(), processor.Get(), channel);
}

}  // namespace

// The channel must not be null, as it is dereferenced at once. The kinds are tried in order and
// the first match wins; each static_cast relies on the kind test just before it.
HRESULT automation::WrapChannel(IChannelImpl* channel, const WrapperFactory& factory, IDispatch** result) {
    if (IsOfKind(*channel, kImplicitChannelKind))
        return SetResult(result,
                         MakeCom<CImplicitChannelInt>(static_cast<IImplicitChannelImpl*>(channel), factory));
    if (IsOfKind(*channel, kExplicitChannelKind))
        return SetResult(result, MakeCom<CChannelInt>(channel, factory));
    // The factory's last argument would receive the implementation, which the caller already has.
    if (IsOfKind(*channel, kDirectAccessChannelKind))
        return factory.CreateDirectAccessChannelWrapper(channel, result, nullptr);
    if (IsOfKind(*channel, kProcessedChannelKind))
        return SetResult(result, WrapProcessedChannel(static_cast<IProcessedChannelImpl*>(channel), factory));
    return E_UNEXPECTED;
}

CChannelsInt::CChannelsInt(Impl* channels, const WrapperFactory& factory) noexcept
    : tNamedCollectionInt(channels), m_factory(factory) {}

const DispatchMap& CChannelsInt::GetDispatchMap() const {
    // Built once, on the first call, and shared by all instances. The numbers are dispatch ids,
    // which a client may look up once and keep using, so a member must keep its id. DISPID_NEWENUM
    // is the id that For Each asks for.
    static const DispatchMap map({
        Member<&IChannels::Add>(L"Add", 1, kAddErrors),
        Member<&IChannels::AddDirectAccessChannel>(L"AddDirectAccessChannel", 2, kAddDirectAccessErrors)
            .AsDispatch(),
        Member<&IChannels::AddImplicitChannel>(L"AddImplicitChannel", 3, kAddImplicitErrors),
        Member<&IChannels::Item>(L"Item", 5, kItemErrors).Locked(),
        Member<&IChannels::Remove>(L"Remove", 6, kRemoveErrors).Locked().WithStatus(),
        Member<&IChannels::get_Count>(L"Count", 7).Locked(),
        Member<&IChannels::RemoveAll>(L"RemoveAll", 8, kRemoveAllErrors).Locked().WithStatus(),
        Member<&IChannels::Exists>(L"Exists", 9).Locked(),
        Member<&IChannels::get__NewEnum>(L"_NewEnum", DISPID_NEWENUM).Locked(),
        Member<&IChannels::AddProcessedChannel>(L"AddProcessedChannel", 10, kAddProcessedErrors),
        Member<&IChannels::AddStoreChannel>(L"AddStoreChannel", 11, kAddStoreErrors),
    });
    return map;
}

HRESULT CChannelsInt::WrapItem(ItemImpl* item, IDispatch** result) {
    return WrapChannel(item, m_factory, result);
}

HRESULT CChannelsInt::Add(BSTR name, enumDataType dataType, IChannel** result) {
    const auto add = [&](IChannelImpl** channel) {
        return name ? GetImpl()->Add(NameFrom(name), dataType, channel) : E_POINTER;
    };
    return AnswerWrapped<IChannelImpl>(result, add, kNew<CChannelInt>, m_factory);
}

HRESULT CChannelsInt::AddDirectAccessChannel(IUnknown* channel, IUnknown** result) {
    return Answer(result, [&] {
        ComPtr<IDispatch> wrapper;
        IDirectAccessChannelImpl* impl = nullptr;
        // The wrapper comes first: if the object can't be wrapped, nothing has been added to the
        // group yet. The same call fills impl, the pointer that the collection takes.
        HRESULT code =
            channel ? m_factory.CreateDirectAccessChannelWrapper(channel, wrapper.Put(), &impl) : E_POINTER;
        if (SUCCEEDED(code))
            code = GetImpl()->AddDirectAccessChannel(impl);
        return FAILED(code) ? code : SetResult(result, std::move(wrapper));
    });
}

HRESULT CChannelsInt::AddImplicitChannel(BSTR name, VARIANT startValue, VARIANT increment, LONG size,
                                         enumDataType dataType, IImplicitChannel** result) {
    const auto add = [&](IImplicitChannelImpl** channel) {
        // The collection takes the data type before the size, the reverse of the script's order.
        return GetImpl()->AddImplicitChannel(NameFrom(name), startValue, increment, dataType, size, channel);
    };
    return AnswerWrapped<IImplicitChannelImpl>(result, add, kNew<CImplicitChannelInt>, m_factory);
}

HRESULT CChannelsInt::AddProcessedChannel(VARIANT nameOrChannel, VARIANT dataTypeOrProcessor,
                                          VARIANT processor, IProcessedChannel** result) {
    const auto add = [&](IProcessedChannelImpl** channel) {
        // Our objects have no default member, so a channel never converts to a text.
        Variant name;
        const HRESULT code = name.ConvertFrom(nameOrChannel, VT_BSTR, VARIANT_LOCALBOOL);
        // Other failures mean that the value has no text form and may be a channel. Lack of memory
        // says nothing about the value, so it must not lead into that branch.
        if (code == E_OUTOFMEMORY)
            return code;
        // The second argument changes its role: after a name such as "Sum" it is the data type and
        // the third is the processor; after a channel it is the processor and the third is
        // ignored.
        return SUCCEEDED(code)
                   ? AddNamed(*GetImpl(), NameFrom(name.bstrVal), dataTypeOrProcessor, processor, channel)
                   : AddFromInput(*GetImpl(), nameOrChannel, dataTypeOrProcessor, channel);
    };
    return AnswerWrapped<IProcessedChannelImpl>(result, add, WrapProcessedChannel, m_factory);
}

HRESULT CChannelsInt::AddStoreChannel(IDispatch* channel, IDispatch** result) {
    return Answer(result, [&] {
        const auto element = Query<IQARElementImpl>(channel);
        if (element && IsOfKind(*element, kExplicitChannelKind)) {
            const auto input = Query<IChannelImpl>(channel);
            const auto add = [&](IProcessedChannelImpl** added) {
                return input ? GetImpl()->AddProcessedChannelFromChannel(input.Get(), nullptr, added)
                             : E_INVALIDARG;
            };
            return AnswerWrapped<IProcessedChannelImpl>(result, add, WrapProcessedChannel, m_factory);
        }
        if (element && IsOfKind(*element, kImplicitChannelKind)) {
            const auto source = Query<IImplicitChannel>(channel);
            return source ? AddCopyOf(*source, result) : E_UNEXPECTED;
        }
        // Reached for null, for objects that are no element and for elements of other kinds; only
        // null gives E_POINTER.
        return channel ? E_INVALIDARG : E_POINTER;
    });
}

// The copy stays in the group even when its properties cannot follow.
HRESULT CChannelsInt::AddCopyOf(IImplicitChannel& source, IDispatch** result) {
    Bstr name;
    Variant start;
    Variant increment;
    LONG size = 0;
    enumDataType type = eNoType;
    source.get_Name(name.Put());
    source.get_StartValue(&start);
    source.get_Increment(&increment);
    source.get_Size(&size);
    source.get_DataType(&type);

    ComPtr<IImplicitChannel> copy;
    ComPtr<IProperties> to;
    ComPtr<IProperties> from;
    // Once this succeeds, the copy belongs to the group. Going through the public method gives it
    // back already wrapped, as the property calls below need.
    HRESULT code = AddImplicitChannel(name.Get(), start, increment, size, type, copy.Put());
    if (SUCCEEDED(code))
        code = copy->get_Properties(to.Put());
    if (SUCCEEDED(code))
        code = source.get_Properties(from.Put());
    // The empty prefix keeps the property names as they are in the source.
    if (SUCCEEDED(code))
        code = to->AddProperties(from.Get(), Variant());
    return FAILED(code) ? code : SetResult(result, std::move(copy));
}
