/*
 * Presents the plug-in to a script as one COM object: the root of the tree, files and stores to
 * open, times, errors and named constants. A call is found in the dispatch map for the plug-in's
 * version and passed on to ILiroPluginImpl or, for raised errors, to ILiroPluginParent. Methods
 * report failure by HRESULT, and the error rows at the top pair codes with messages, so a code and
 * its row must change together. Disconnect cuts both links, after which methods that need them
 * answer E_UNEXPECTED.
 */
#include "automation/LiroPluginInt.h"

#include <array>
#include <span>
#include <vector>

#include "automation/tree/RootInt.h"
#include "automation/wrapper/Arguments.h"
#include "automation/wrapper/Errors.h"
#include "liroImpl/blocks/IBlockImpl.h"
#include "liroImpl/blocks/IFileImpl.h"
#include "liroImpl/model/ElementKinds.h"
#include "liroImpl/model/IChannelProcessorImpl.h"
#include "liroImpl/model/ILiroPluginImpl.h"
#include "liroImpl/model/IQARSimplifiedStoreImpl.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/TimeVariant.h"
#include "liroImpl/model/com/VariantConversion.h"

using namespace qo;
using namespace qo::automation;
using namespace qo::qar::liroImpl;

namespace {

// The other members use ids 1 to 5, well below this.
constexpr DISPID kFirstConstantId = 1025;

constexpr std::wstring_view kCallbackChannelKind = L"callback aomeasurementquantity";
constexpr std::wstring_view kStoreChannelGroupKind = L"aomeasurement";

// Shared by OpenFile and OpenStore, where argument 0 is a path in both.
constexpr ErrorRow kCannotOpen{E_ACCESSDENIED, kMsgCannotOpenFile, Argument<0>};

// The codes are those that RaiseError returns. E_ABORT carries no message, because the parent has
// recorded the script's own error by then.
constexpr ErrorRow kRaiseErrorErrors[] = {
    {E_NOTIMPL, kMsgNeedsVersion, L"RaiseError()", L"1.7"},
    {E_POINTER, kMsgInvalidArgumentText, L"NULL", L"ErrMsg", MemberName},
    {E_INVALIDARG, kMsgWrongArgumentType, L"ErrMsg", MemberName, L"String"},
    {E_ABORT, kNoMessage},
};

// CreateTime's arguments, in their order.
constexpr std::array kTimeFieldNames{L"Year",   L"Month",       L"Day",         L"Hour",      L"Minute",
                                     L"Second", L"Millisecond", L"Microsecond", L"Nanosecond"};
using TimeArguments = std::span<const VARIANT, kTimeFieldNames.size()>;

// The 16-bit numbers that CreateTime's arguments give, one left out as 0, up to the first that gives none.
// Its failure is DISP_E_OVERFLOW for a number beyond the range, E_OUTOFMEMORY, or else DISP_E_TYPEMISMATCH: a
// text of no number, Null, an array and an object without a numeric default value.
struct TimeFields {
    // Zero from the start, so a left-out argument needs no assignment.
    std::array<std::int16_t, kTimeFieldNames.size()> numbers{};
    HRESULT code = S_OK;
    // The index of the first argument that failed, or 9 when none did. It also selects the name in
    // kTimeFieldNames.
    std::size_t failed = 0;
};

TimeFields ToTimeFields(TimeArguments arguments) {
    TimeFields fields;
    // With 2024, 5 and the text x as the first arguments, the loop stops at index 2, which stands
    // for Day.
    for (; fields.failed < arguments.size(); ++fields.failed) {
        const VARIANT& argument = arguments[fields.failed];
        const HRESULT code =
            IsOmitted(argument) ? S_OK : qar::com::VariantToInt16(fields.numbers[fields.failed], argument);
        if (FAILED(code)) {
            // Two codes pass unchanged; the rest are merged into the one that has a row in
            // kCreateTimeErrors.
            fields.code = code == E_OUTOFMEMORY || code == DISP_E_OVERFLOW ? code : DISP_E_TYPEMISMATCH;
            break;
        }
    }
    return fields;
}

// Converts again, as only a failed call comes here.
std::wstring FailedTimeField(const FailedCall& call) {
    // The call must carry at least nine arguments here, left-out ones included, since first()
    // takes a fixed count.
    const std::size_t failed = ToTimeFields(call.arguments.first<kTimeFieldNames.size()>()).failed;
    return failed < kTimeFieldNames.size() ? kTimeFieldNames[failed] : L"";
}

// An argument that gives no field raises the number of a negative one, since scripts test for that number,
// but says what is wrong with it.
constexpr WordedAs kNoTimeField{kMsgNegativeTimeField, kMsgWrongArgumentType};
// The two DISP_E codes come from ToTimeFields. A year of 40000 does not fit in 16 bits and takes
// the overflow row, so the message can name Year and the range, while a text of no number takes
// the row above it.
constexpr ErrorRow kCreateTimeErrors[] = {
    {E_NOTIMPL, kMsgNeedsVersion, L"CreateTime(,,,,,,,,)", L"1.5"},
    {E_INVALIDARG, kMsgNegativeTimeField},
    {DISP_E_TYPEMISMATCH, kNoTimeField, FailedTimeField, MemberName, L"number"},
    {DISP_E_OVERFLOW, kNoTimeField, FailedTimeField, MemberName, L"number from -32768 to 32767"},
};
constexpr ErrorRow kOpenFileErrors[] = {kCannotOpen};
// DISP_E_TYPEMISMATCH concerns the configuration file alone, and Argument<1> is the name of the
// plug-in to open the store with.
constexpr ErrorRow kOpenStoreErrors[] = {
    kCannotOpen,
    {DISP_E_TYPEMISMATCH, kMsgWrongArgumentType, L"ConfigFileName", MemberName, L"String"},
    {E_INVALIDARG, kMsgPluginNotFound, Argument<1>},
};

// A named constant, and the first plug-in version that has it.
struct Constant {
    std::wstring_view name;
    Binding getter;
    // 0 puts the constant in each version, as none is lower.
    double since = 0;
};

}  // namespace

// ILiroPluginParent has no reference count and a protected destructor, so the parent is not owned
// here and must stay alive until Disconnect.
CLiroPluginInt::CLiroPluginInt(ILiroPluginImpl* plugin, ILiroPluginParent* parent) noexcept
    : m_plugin(plugin), m_parent(parent) {}

CLiroPluginInt::~CLiroPluginInt() = default;

// References to this object may outlive the connection, so later calls test the pointers first.
// Constants that are numbers or texts still answer, while processors need the plug-in.
void CLiroPluginInt::Disconnect() noexcept {
    m_parent = nullptr;
    m_plugin.Reset();
}

// Without a plug-in the version is 0, so the object then behaves as the oldest one: CreateTime
// demands all its arguments, and GetDispatchMap gives the first map.
double CLiroPluginInt::Version() const {
    double version = 0;
    if (m_plugin)
        m_plugin->GetVersion(&version);
    return version;
}

// The value is a template argument, so each constant has a getter of its own and needs no lookup
// when it is read.
template <LONG kValue>
HRESULT CLiroPluginInt::GetNumber(LONG* result) {
    return SetResult(result, kValue);
}

// The template argument is a reference, so the text must be an object with static storage and not
// a literal.
template <const std::wstring_view& kText>
HRESULT CLiroPluginInt::GetText(BSTR* result) {
    return SetResult(result, kText);
}

// Calls the getter of the plug-in that the member pointer selects. The result is set after success
// alone; a failure code goes back as it is.
template <auto kGetter>
HRESULT CLiroPluginInt::GetProcessor(IUnknown** result) {
    ComPtr<IChannelProcessorImpl> processor;
    const HRESULT code = m_plugin ? (m_plugin.Get()->*kGetter)(processor.Put()) : E_UNEXPECTED;
    return FAILED(code) ? code : SetResult(result, std::move(processor));
}

// The constants are numbered in this order, so a newer one shifts the ids of those after it.
DispatchMap CLiroPluginInt::MakeDispatchMap(double version) {
    using Self = CLiroPluginInt;
    // Two names may share a value: eNormal and eStoreChannel give the same text, but the second
    // exists from 1.5 on.
    static constexpr Constant kConstants[] = {
        {L"eNormal", Bind<&Self::GetText<kExplicitChannelKind>>()},
        {L"eCallback", Bind<&Self::GetText<kCallbackChannelKind>>()},
        {L"eDirectAccess", Bind<&Self::GetText<kDirectAccessChannelKind>>()},
        {L"eImplicit", Bind<&Self::GetText<kImplicitChannelKind>>()},
        {L"eLittleEndian", Bind<&Self::GetNumber<eLittleEndian>>()},
        {L"eBigEndian", Bind<&Self::GetNumber<eBigEndian>>()},
        {L"eUTF16", Bind<&Self::GetNumber<eUTF16>>()},
        {L"eANSI", Bind<&Self::GetNumber<eANSI>>()},
        {L"eMBCS", Bind<&Self::GetNumber<eMBCS>>(), kVersion1_5},
        {L"eBinaryBlock", Bind<&Self::GetNumber<eBinaryBlock>>()},
        {L"eStringBlock", Bind<&Self::GetNumber<eStringBlock>>()},
        {L"eFixedWidthBlock", Bind<&Self::GetNumber<eFixedWidthBlock>>()},
        {L"eNoType", Bind<&Self::GetNumber<eNoType>>()},
        {L"eI8", Bind<&Self::GetNumber<eI8>>()},
        {L"eByte", Bind<&Self::GetNumber<eByte>>()},
        {L"eI16", Bind<&Self::GetNumber<eI16>>()},
        {L"eI32", Bind<&Self::GetNumber<eI32>>()},
        {L"eI64", Bind<&Self::GetNumber<eI64>>()},
        {L"eR32", Bind<&Self::GetNumber<eR32>>()},
        {L"eR64", Bind<&Self::GetNumber<eR64>>()},
        {L"eTime", Bind<&Self::GetNumber<eTime>>()},
        {L"eString", Bind<&Self::GetNumber<eString>>()},
        {L"eU16", Bind<&Self::GetNumber<eU16>>()},
        {L"eU32", Bind<&Self::GetNumber<eU32>>()},
        {L"eConcatProcessor", Bind<&Self::GetProcessor<&ILiroPluginImpl::get_ConcatProcessor>>(),
         kVersion1_5},
        {L"eAddProcessor", Bind<&Self::GetProcessor<&ILiroPluginImpl::get_AddProcessor>>(), kVersion1_5},
        {L"eMultiplyProcessor", Bind<&Self::GetProcessor<&ILiroPluginImpl::get_MultiplyProcessor>>(),
         kVersion1_6},
        {L"eProcessed", Bind<&Self::GetText<kProcessedChannelKind>>(), kVersion1_5},
        {L"eStoreChannel", Bind<&Self::GetText<kExplicitChannelKind>>(), kVersion1_5},
        {L"eStoreChannelGroup", Bind<&Self::GetText<kStoreChannelGroupKind>>(), kVersion1_5},
    };
    std::vector entries{
        Member<&IKorvile::get_Root>(L"Root", 1),
        Member<&IKorvile::RaiseError>(L"RaiseError", 2, kRaiseErrorErrors).WithStatus(),
        Member<&IKorvile::CreateTime>(L"CreateTime", 3, kCreateTimeErrors),
        Member<&IKorvile::OpenFile>(L"OpenFile", 4, kOpenFileErrors),
        Member<&IKorvile::OpenStore>(L"OpenStore", 5, kOpenStoreErrors),
    };
    // Ids go to just the constants that the version has, without gaps. eBinaryBlock is 1033 in the
    // map for 1.0 but 1034 from 1.5 on, since eMBCS comes before it.
    DISPID id = kFirstConstantId;
    for (const Constant& constant : kConstants) {
        if (version >= constant.since)
            entries.push_back({constant.name, id++, {constant.getter, {}}});
    }
    return DispatchMap(entries);
}

// The maps are built at the first call and shared by all objects, so the returned reference stays
// valid. Three suffice because the table's constants start in no later versions than 1.5 and 1.6;
// one that starts in another version needs a further map and a further test here. A plug-in of
// version 1.7 gets the third.
const DispatchMap& CLiroPluginInt::GetDispatchMap() const {
    static const DispatchMap first = MakeDispatchMap(kVersion1_0);
    static const DispatchMap second = MakeDispatchMap(kVersion1_5);
    static const DispatchMap third = MakeDispatchMap(kVersion1_6);
    const double version = Version();
    if (version < kVersion1_5)
        return first;
    return version < kVersion1_6 ? second : third;
}

// The script gets a CRootInt around the implementation's root, not that root itself.
HRESULT CLiroPluginInt::get_Root(IRoot** result) {
    const auto get = [&](IRootImpl** root) { return m_plugin ? m_plugin->get_Root(root) : E_UNEXPECTED; };
    return AnswerWrapped<IRootImpl>(result, get, kNew<CRootInt>, CDAChannelFactory::Instance());
}

HRESULT CLiroPluginInt::RaiseError(VARIANT message) {
    return Guard([&] {
        if (!m_parent)
            return E_UNEXPECTED;
        // Tested first, so that Null gets its own message and not the one for a wrong type.
        if (qar::com::BaseVarType(message) == VT_NULL)
            return E_POINTER;
        const bool isFormatError = IsOmitted(message);
        // A call without a text means a format error, which exists from 1.7 on: a plug-in of
        // version 1.6 gets E_NOTIMPL, and the message names the version needed.
        if (isFormatError && Version() < kVersion1_7)
            return E_NOTIMPL;
        StringBase text;
        if (!isFormatError && FAILED(qar::com::VariantToText(text, message)))
            return E_INVALIDARG;
        // A failure is the only other way to stop the script.
        const bool isInterrupted = isFormatError ? m_parent->RaiseFormatError() : m_parent->RaiseError(text);
        return isInterrupted ? S_OK : E_ABORT;
    });
}

HRESULT CLiroPluginInt::CreateTime(VARIANT year, VARIANT month, VARIANT day, VARIANT hour, VARIANT minute,
                                   VARIANT second, VARIANT millisecond, VARIANT microsecond,
                                   VARIANT nanosecond, IQarTimeDisp** result) {
    return Answer(result, [&] {
        // The order must match kTimeFieldNames, since an index into this array selects the name in
        // a message.
        const std::array arguments{year,   month,       day,         hour,      minute,
                                   second, millisecond, microsecond, nanosecond};
        // Before 1.5 all nine arguments are required. The test must precede the conversion, which
        // would quietly turn a left-out one into 0.
        if (Version() < kVersion1_5 && std::ranges::any_of(arguments, IsOmitted))
            return E_NOTIMPL;

        // Each argument must give a 16-bit number, as a field of a time must. Nothing in place of the time
        // would let a property or value that the script sets to it go missing without a word. Empty is 0, and
        // True is -1.
        const TimeFields converted = ToTimeFields(arguments);
        if (FAILED(converted.code))
            return converted.code;
        // Spreads the nine numbers over DateTimeFields in order, year first, so that structure
        // must list its fields in the same order.
        const auto fields =
            std::apply([](auto... field) { return DataCache::DateTimeFields{field...}; }, converted.numbers);
        // The check delivers the time as a plain IDispatch, so Query asks it for the interface
        // that the caller expects.
        ComPtr<IDispatch> time;
        const HRESULT code = qar::com::CheckCreateTimeArguments(fields, time.Put());
        return FAILED(code) ? code : SetResult(result, Query<IQarTimeDisp>(time.Get()));
    });
}

HRESULT CLiroPluginInt::OpenFile(BSTR fileName, IDispatch** result) {
    // After Disconnect this answers E_UNEXPECTED, so there is no file for WrapFile.
    const auto open = [&](IFileImpl** file) {
        return m_plugin ? m_plugin->OpenFile(StringBase(PathFrom(fileName)), file) : E_UNEXPECTED;
    };
    return AnswerWrapped<IFileImpl>(result, open, WrapFile);
}

HRESULT CLiroPluginInt::OpenStore(BSTR pluginParameter, BSTR plugin, VARIANT configFile,
                                  IQARSimplifiedStore** result) {
    const auto open = [&](IQARSimplifiedStoreImpl** store) {
        if (!m_plugin)
            return E_UNEXPECTED;
        // A left-out configuration file goes on as an empty text. One that cannot be turned into
        // text fails here, before the store is opened.
        StringBase config;
        if (!IsOmitted(configFile) && FAILED(qar::com::VariantToText(config, configFile)))
            return DISP_E_TYPEMISMATCH;
        // The first argument is prepared as a path and the second as a name, so the two must not
        // be swapped.
        return m_plugin->OpenStore(StringBase(PathFrom(pluginParameter)), StringBase(NameFrom(plugin)),
                                   config, store);
    };
    return AnswerWrapped<IQARSimplifiedStoreImpl>(result, open, WrapStore);
}
