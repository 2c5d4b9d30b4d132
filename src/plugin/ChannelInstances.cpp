/*
 * Answers requests for the attributes of a channel in its four roles. Each role is a small class
 * that hands tElementProxy a table; the proxy finds the row by attribute name and calls its count
 * or write function. These functions read the channel anew on each call, and report failure by
 * throwing a cErrCodeDa. Roles refer to each other by ids made of the group and channel positions,
 * so all four share the same id.
 */
#include "plugin/ChannelInstances.h"

#include <utility>

#include "datacache/entity/IdText.h"
#include "liroImpl/model/ElementKinds.h"
#include "liroImpl/model/IChannelValuesTransmitter.h"
#include "liroImpl/model/ValueFlags.h"
#include "plugin/EntityNames.h"

namespace PLUGIN {

using namespace DataCache;
using namespace InstElemHelper;
using namespace qo::qar::liroImpl;

namespace {

// The host expects other codes from a failed read of values than from one of flags.
using Check = void(HRESULT);

// E_INVALIDARG is itself a failure code, so it has to be tested before FAILED or it would end as
// kReadFailed.
void CheckValueRead(HRESULT result) {
    if (result == E_INVALIDARG)
        throw cErrCodeDa::kOutOfRange;
    if (FAILED(result))
        throw result == E_OUTOFMEMORY ? cErrCodeDa::kOutOfMemory : cErrCodeDa::kReadFailed;
}

void CheckFlagRead(HRESULT result) {
    if (result == E_INVALIDARG)
        throw cErrCodeDa::kOutOfRange;
    if (FAILED(result))
        throw result == E_HANDLE ? cErrCodeDa::kInvalidHandle : cErrCodeDa::kFailed;
}

// Throws instead of cutting off high bits. A size of 3,000,000,000 fits the unsigned 32-bit count
// of CountValues, but not the signed row count of WriteRowCount, which ends in kOutOfRange.
template <class Field>
Field FitInto(std::uint64_t size) {
    if (!std::in_range<Field>(size))
        throw cErrCodeDa::kOutOfRange;
    return static_cast<Field>(size);
}

// The size is read the same way for values and flags; the caller passes the check that throws the
// codes fitting its attribute.
std::uint64_t SizeOf(const ChannelProxy& channel, Check check) {
    std::uint64_t size = 0;
    check(channel.Element().get_Size(&size));
    return size;
}

enumDataType DataTypeOf(IChannelImpl& channel) {
    enumDataType type = eNoType;
    CheckValueRead(channel.get_DataType(&type));
    return type;
}

bool IsImplicit(const ChannelProxy& channel) {
    bool implicit = false;
    // A channel that can't answer the question counts as not implicit.
    return SUCCEEDED(channel.Element().IsKindOf(kImplicitChannelKind, &implicit)) && implicit;
}

// Every channel that a group can hold has one.
qo::ComPtr<CChannelIntern> TransmitterOf(const ChannelProxy& channel) {
    return qo::Query<CChannelIntern>(&channel.Element());
}

void WriteGroup(const ChannelProxy& channel, ToAttrRequestDa& request) {
    WriteRelated(channel, request, kGroupEntity, IdText(channel.Where().group));
}

void WriteRole(const ChannelProxy& channel, ToAttrRequestDa& request, const wchar_t* entity) {
    WriteRelated(channel, request, entity, IdText(channel.Where().group, channel.Where().channel));
}

// The same channel in another of its roles.
template <const wchar_t* kEntity>
void WriteSelfAs(const ChannelProxy& channel, ToAttrRequestDa& request) {
    // The entity is a template argument because a table row holds a plain function pointer, which
    // leaves no room for a further parameter.
    WriteRole(channel, request, kEntity);
}

// The target entity depends on the channel's data type. WriteDataType starts from the same
// sequence type, so the two attributes agree.
void WriteSequence(const ChannelProxy& channel, ToAttrRequestDa& request) {
    WriteRole(channel, request, SequenceName(SequenceTypeOfChannel(channel.Element())));
}

void WriteDataType(const ChannelProxy& channel, ToAttrRequestDa& request) {
    request.Values().SetValue(DataTypeName(SequenceTypeOfChannel(channel.Element())));
}

void WriteRowCount(const ChannelProxy& channel, ToAttrRequestDa& request) {
    IChannelImpl& element = channel.Element();
    std::uint64_t rows = 0;
    // An implicit channel reports its reserved size as its length, any other channel its actual
    // size.
    CheckValueRead(IsImplicit(channel) ? element.get_ReservedSize(&rows) : element.get_Size(&rows));
    request.Values().SetValue(FitInto<std::int32_t>(rows));
}

void WriteRepresentation(const ChannelProxy& channel, ToAttrRequestDa& request) {
    // Implicit is decided first, so a channel that is both implicit and scaled is reported as
    // implicit_linear.
    if (IsImplicit(channel))
        request.Values().SetValue(L"implicit_linear");
    else
        request.Values().SetValue(TransmitterOf(channel)->IsScaled() ? L"raw_linear" : L"explicit");
}

// Has to match the number of values that GetScaling writes. An unscaled channel has none.
std::uint32_t CountScaling(const ChannelProxy& channel) {
    return TransmitterOf(channel)->IsScaled() ? 2 : 0;
}

void WriteScaling(const ChannelProxy& channel, ToAttrRequestDa& request) {
    TransmitterOf(channel)->GetScaling(request.Values());
}

// The same for every channel; deviations of single values show only in the flags attribute.
void WriteGlobalFlag(const ChannelProxy&, ToAttrRequestDa& request) {
    request.Values().SetValue(std::int16_t{kValidFlag});
}

std::uint32_t CountFlags(const ChannelProxy& channel) {
    // When all values are valid the attribute counts as empty, and the global flag says enough.
    // Otherwise there is one flag for each value.
    if (TransmitterOf(channel)->GetFlagState() == kAllValuesValid)
        return 0;
    return FitInto<std::uint32_t>(SizeOf(channel, CheckFlagRead));
}

void WriteFlags(const ChannelProxy& channel, ToAttrRequestDa& request) {
    const std::int32_t length = WindowLength(request, SizeOf(channel, CheckFlagRead));
    // An empty window leaves the request without values and is no error.
    if (length == 0)
        return;
    // The array is declared as signed shorts but filled as unsigned ones. Both have 16 bits, so
    // the flags fit in place.
    ValuesWriter writer(request.Values(), DT_SHORT, length);
    CheckFlagRead(TransmitterOf(channel)->GetFlags(request.GetStartIndex(),
                                                   static_cast<std::uint64_t>(length),
                                                   static_cast<std::uint16_t*>(writer.Data())));
    writer.Commit(length);
}

std::uint32_t CountValues(const ChannelProxy& channel) {
    return FitInto<std::uint32_t>(SizeOf(channel, CheckValueRead));
}

void WriteValues(const ChannelProxy& channel, ToAttrRequestDa& request) {
    // Unlike one of flags or relations, an empty window of values is an error.
    const std::int32_t length = WindowLength(request, SizeOf(channel, CheckValueRead));
    if (length == 0)
        throw cErrCodeDa::kOutOfRange;
    // The array's element type and the type asked of GetValues both come from this one value. If
    // they differed, the read could write elements of the wrong size into the array.
    const enumDataType type = DataTypeOf(channel.Element());
    ValuesWriter writer(request.Values(), ToDataCacheType(type), length);
    std::uint64_t read = 0;
    CheckValueRead(TransmitterOf(channel)->GetValues(
        request.GetStartIndex(), static_cast<std::uint64_t>(length), type, &read, writer.Data()));
    // Commits the number actually read, which can be smaller than the window. A failed read throws
    // before this point.
    writer.Commit(static_cast<std::int32_t>(read));
}

// The proxies keep a span of their table, not a copy, so the tables need static storage. A row
// without a count function has exactly one value.
constexpr ChannelProxy::Attribute kChannelAttributes[] = {
    ChannelProxy::NameRow(),
    {L"datatype", WriteDataType},
    {L"group", WriteGroup},
    {L"local_columns", WriteSelfAs<kLocalColumnEntity>},
    ChannelProxy::InstanceAttributesRow(),
};

constexpr ChannelProxy::Attribute kSubmatrixAttributes[] = {
    ChannelProxy::NameRow(),
    {L"measurement", WriteGroup},
    {L"number_of_rows", WriteRowCount},
    {L"local_columns", WriteSelfAs<kLocalColumnEntity>},
};

constexpr ChannelProxy::Attribute kLocalColumnAttributes[] = {
    ChannelProxy::NameRow(),
    {L"measurement_quantity", WriteSelfAs<kChannelEntity>},
    {L"submatrix", WriteSelfAs<kSubmatrixEntity>},
    {L"sequence_representation", WriteRepresentation},
    {L"values", WriteSequence},
    {L"generation_parameters", WriteScaling, CountScaling},
    {L"global_flag", WriteGlobalFlag},
    {L"flags", WriteFlags, CountFlags},
};

// Names here are compared with the base name of the attribute, through the override of
// AttributeName below.
constexpr ChannelProxy::Attribute kSequenceAttributes[] = {
    {L"values", WriteValues, CountValues},
};

}  // namespace

// Goes from the channel's data type through the DataCache type to the sequence type. Throws a
// cErrCodeDa when the data type can't be read.
DataTypeDa SequenceTypeOfChannel(IChannelImpl& channel) {
    return SequenceTypeOf(ToDataCacheType(DataTypeOf(channel)));
}

// This role alone falls back on the channel's properties for names outside its table; in the other
// three such a name has no values.
I_mqx_channel::I_mqx_channel(EntityElem& owner, IChannelImpl& channel, Position position) noexcept
    : ChannelProxy(owner, channel, position, kChannelAttributes, Others::kProperties) {}

I_submatrix::I_submatrix(EntityElem& owner, IChannelImpl& channel, Position position) noexcept
    : ChannelProxy(owner, channel, position, kSubmatrixAttributes, Others::kNothing) {}

I_localcolumn::I_localcolumn(EntityElem& owner, IChannelImpl& channel, Position position) noexcept
    : ChannelProxy(owner, channel, position, kLocalColumnAttributes, Others::kNothing) {}

I_xx_sequence::I_xx_sequence(EntityElem& owner, IChannelImpl& channel, Position position) noexcept
    : ChannelProxy(owner, channel, position, kSequenceAttributes, Others::kNothing) {}

// Both GetValues and GetValueCount take the name from here, so they find the same row.
StringBase I_xx_sequence::AttributeName(plugin::IAttributeDescriptor& descriptor) const {
    StringBase name;
    descriptor.GetBaseName(name);
    return name;
}

}  // namespace PLUGIN
