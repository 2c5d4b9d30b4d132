/*
 * Defines the contracts between a script and the data it builds or browses. IKorvile is the entry:
 * it leads to the root, the root to groups, a group to its channels and a channel to its values,
 * and all these elements share the members of IQARElement. A second path opens another store and
 * walks its elements through generic lists. Each interface names its parent in Base and its
 * identity in kIid. The order of the methods fixes the vtable slots, so inserting, removing or
 * moving one breaks callers built against the old order.
 */
#pragma once

#include "base/InterfaceId.h"
#include "datacache/EnumDataType.h"

// The dual interfaces of the type library, slot for slot as in LiroPlugin.idl. No member throws or raises
// an automation error. A null result pointer gives E_POINTER, and a failure leaves the result cleared.
// Collections count their items from 1.

struct IChannelGroups;
// Declared ahead because interfaces below return pointers to types that are defined further down.
// A pointer needs no full definition.
struct IChannels;
struct IChannelsToProcess;
struct IProperties;
struct IQARElements;
struct ITransportDataCollection;

// The numbers cross the interface boundary, so they are written out and must not shift; 2 is not
// assigned. The fixed underlying type int keeps the size at that of a 32-bit Automation enum.
enum enumTransportDataType : int { eDefault = 0, eText = 1, eTransportDataFile = 3, eQueryConditions = 4 };

// What the root, groups, channels and the elements of another store have in common.
struct IQARElement : IDispatch {
    using Base = IDispatch;
    // The base of the root, group and channel interfaces. Its nine methods fill slots 7 to 15,
    // after the seven of IDispatch, so get_ChannelGroups of IRoot is slot 16. One more method
    // here, even at the end, would move the slots of all derived interfaces.
    static constexpr IID kIid = qo::pkl::MakeGuid("{CD9D0741-0B7F-11D7-90FC-00C0F04C1E46}");

    virtual HRESULT get_Instance(IUnknown** result) = 0;
    virtual HRESULT get_Path(BSTR* result) = 0;
    // Takes the type as text, so a caller can test an element without knowing the derived
    // interfaces.
    virtual HRESULT IsKindOf(BSTR type, BOOL* result) = 0;
    virtual HRESULT get_Properties(IProperties** result) = 0;
    virtual HRESULT get_Name(BSTR* result) = 0;
    // An element can be renamed after it was added, so a name kept by the caller can go stale.
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_TransportDataCollection(ITransportDataCollection** result) = 0;
    // Gives the children as plain elements. The typed ways down are get_ChannelGroups on the root
    // and get_Channels on a group.
    virtual HRESULT get_Children(IQARElements** result) = 0;
    virtual HRESULT get_Type(BSTR* result) = 0;
};

// The top of the tree that the script fills.
struct IRoot : IQARElement {
    using Base = IQARElement;
    static constexpr IID kIid = qo::pkl::MakeGuid("{800E8B2B-AD8E-4AAD-8511-5E83F26C481A}");

    // The collection is the way to add groups; the root has no Add of its own.
    virtual HRESULT get_ChannelGroups(IChannelGroups** result) = 0;
};

// An element that belongs to a root.
struct IAbstractChannelGroup : IQARElement {
    using Base = IQARElement;
    static constexpr IID kIid = qo::pkl::MakeGuid("{8E4754B5-E334-4A1F-B85A-86B2611A5AE2}");

    // The way back up from a group to its root.
    virtual HRESULT get_Root(IRoot** result) = 0;
};

// A group of channels.
struct IChannelGroup : IAbstractChannelGroup {
    using Base = IAbstractChannelGroup;
    static constexpr IID kIid = qo::pkl::MakeGuid("{9B433F6B-7442-4794-82D0-16AD71C709D2}");

    // Found on this interface and not on its base, so code that holds an IAbstractChannelGroup
    // must query first.
    virtual HRESULT get_Channels(IChannels** result) = 0;
};

// The root's groups.
struct IChannelGroups : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{E51FD69E-968A-44EC-8522-A06ECC0827D0}");

    // Add returns the full IChannelGroup, so channels can be added to it at once.
    virtual HRESULT Add(BSTR name, IChannelGroup** result) = 0;
    // Item returns the base interface, unlike Add. A C++ caller queries for IChannelGroup before
    // it asks for the channels.
    virtual HRESULT Item(VARIANT nameOrIndex, IAbstractChannelGroup** result) = 0;
    // Accepts a name or a number. With 3 groups the valid numbers are 1 to 3, in contrast to the
    // value indexes of channels, which count from 0.
    virtual HRESULT Remove(VARIANT nameOrIndex) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT RemoveAll() = 0;
    // Lets a caller test a name without having to read the failure of Item.
    virtual HRESULT Exists(BSTR name, BOOL* result) = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
};

// What all channels have in common.
struct IAbstractChannel : IQARElement {
    using Base = IQARElement;
    // The one type that all channel kinds share, and therefore what IChannels::Item returns.
    static constexpr IID kIid = qo::pkl::MakeGuid("{D8F91BA2-DDD8-4D93-A5DD-237E38CCAC9B}");

    // There is no setter: the type is chosen when the channel is made.
    virtual HRESULT get_DataType(enumDataType* result) = 0;
};

// A channel with a value of its own in each row, and a linear scaling.
struct IAbstractExplicitChannel : IAbstractChannel {
    using Base = IAbstractChannel;
    static constexpr IID kIid = qo::pkl::MakeGuid("{3EC22A01-C974-4B8F-A850-FC1D4F954B86}");

    // The count is a LONG, so it ends at 2147483647. It is read-only here; IImplicitChannel has a
    // Size that can be set.
    virtual HRESULT get_Size(LONG* result) = 0;
    // Offset and Factor exist on explicit channels alone. IImplicitChannel derives from
    // IAbstractChannel and has neither.
    virtual HRESULT get_Offset(double* result) = 0;
    virtual HRESULT put_Offset(double value) = 0;
    virtual HRESULT get_Factor(double* result) = 0;
    virtual HRESULT put_Factor(double value) = 0;
};

// A channel that keeps its values. `Values` counts from 0 here and from 1 in a script, on every channel.
struct IChannel : IAbstractExplicitChannel {
    using Base = IAbstractExplicitChannel;
    static constexpr IID kIid = qo::pkl::MakeGuid("{46CC6291-F443-4462-913B-09F7A7916A55}");

    // With a Size of 3 the indexes here are 0 to 2, and a script writes 1 to 3 for the same
    // values. Code that passes a script's index on must subtract 1 exactly once.
    virtual HRESULT get_Values(LONG index, VARIANT* result) = 0;
    // The only channel interface with a setter for single values; on the other kinds they are
    // read-only.
    virtual HRESULT put_Values(LONG index, VARIANT value) = 0;
    virtual HRESULT get_ChannelGroup(IChannelGroup** result) = 0;
    // A number of its own beside Size, so the room set aside for values can be asked for and set
    // without reading the Size.
    virtual HRESULT get_ReservedSize(LONG* result) = 0;
    virtual HRESULT put_ReservedSize(LONG value) = 0;
};

// A channel made of a start value and an increment.
struct IImplicitChannel : IAbstractChannel {
    using Base = IAbstractChannel;
    static constexpr IID kIid = qo::pkl::MakeGuid("{692FB089-2907-4490-8D7A-22C0A650DEC5}");

    // Read-only, since the values follow from StartValue and Increment; change those instead.
    virtual HRESULT get_Values(LONG index, VARIANT* result) = 0;
    virtual HRESULT get_Size(LONG* result) = 0;
    // The length can be set, because there are no stored values from which to count it.
    virtual HRESULT put_Size(LONG value) = 0;
    virtual HRESULT get_ChannelGroup(IChannelGroup** result) = 0;
    // Start and increment are VARIANTs, so the interface does not tie them to one number type.
    virtual HRESULT get_StartValue(VARIANT* result) = 0;
    virtual HRESULT put_StartValue(VARIANT value) = 0;
    virtual HRESULT get_Increment(VARIANT* result) = 0;
    virtual HRESULT put_Increment(VARIANT value) = 0;
};

// A channel that is computed from others.
struct IProcessedChannel : IAbstractExplicitChannel {
    using Base = IAbstractExplicitChannel;
    static constexpr IID kIid = qo::pkl::MakeGuid("{E97D8183-3593-477F-873E-E2817A030084}");

    // Values are read and not written, since they come from the input channels. The index counts
    // from 0, as on the other channels.
    virtual HRESULT get_Values(LONG index, VARIANT* result) = 0;
    virtual HRESULT get_ChannelGroup(IChannelGroup** result) = 0;
    // The inputs can be changed after the channel was made, through the Add and Remove of this
    // collection.
    virtual HRESULT get_Channels(IChannelsToProcess** result) = 0;
};

// The inputs of a processed channel.
struct IChannelsToProcess : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{4E53C234-2FFD-433B-A2ED-10FD79D849F0}");

    // The argument type shuts out implicit channels, which do not derive from
    // IAbstractExplicitChannel. The result is an interface of that same base type.
    virtual HRESULT Add(IAbstractExplicitChannel* channel, IAbstractExplicitChannel** result) = 0;
    // Inputs are found by number alone, counted from 1. There is no lookup by name here, as there
    // is in IChannels.
    virtual HRESULT Item(LONG index, IAbstractExplicitChannel** result) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
};

// The channels of one group.
struct IChannels : IDispatch {
    using Base = IDispatch;
    // Has one Add method for each way to make a channel, while Item, Remove and Count treat all
    // kinds alike.
    static constexpr IID kIid = qo::pkl::MakeGuid("{F56FE74D-A5C1-4351-B769-9F08E063497D}");

    // Makes a channel that keeps its own values. It starts from a name and a type, and the values
    // follow through put_Values.
    virtual HRESULT Add(BSTR name, enumDataType dataType, IChannel** result) = 0;
    // Takes an existing channel object and not a name. Both sides are IUnknown, so C++ callers
    // must query the result.
    virtual HRESULT AddDirectAccessChannel(IUnknown* channel, IUnknown** result) = 0;
    // The size must be given here because the start value and the increment do not tell where the
    // channel ends.
    virtual HRESULT AddImplicitChannel(BSTR name, VARIANT startValue, VARIANT increment, LONG size,
                                       enumDataType dataType, IImplicitChannel** result) = 0;
    // Returns the common base, as the kind of the channel found is not known in advance. Query for
    // IChannel, IImplicitChannel or another kind to get at the values.
    virtual HRESULT Item(VARIANT nameOrIndex, IAbstractChannel** result) = 0;
    virtual HRESULT Remove(VARIANT nameOrIndex) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT Exists(BSTR name, BOOL* result) = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
    // The arguments are VARIANTs because the first two may each hold one of two things, as their
    // names say. Which form was used has to be told from the contents at run time.
    virtual HRESULT AddProcessedChannel(VARIANT nameOrChannel, VARIANT dataTypeOrProcessor, VARIANT processor,
                                        IProcessedChannel** result) = 0;
    // Channel and result are both IDispatch, so the signature says nothing of their interfaces.
    virtual HRESULT AddStoreChannel(IDispatch* channel, IDispatch** result) = 0;
};

// A named, typed value. `Values` counts from 0 here and from 1 in a script.
struct IProperty : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{BBEFA162-A28D-4324-8507-BC224F862061}");

    // Read-only, unlike the name of an element. For another name, add a new property and remove
    // the old one.
    virtual HRESULT get_Name(BSTR* result) = 0;
    virtual HRESULT get_Default(BOOL* result) = 0;
    // Reads or writes the property as a whole, while Values reaches single entries by index.
    virtual HRESULT get_Value(VARIANT* result) = 0;
    virtual HRESULT put_Value(VARIANT value) = 0;
    virtual HRESULT get_DisplayName(BSTR* result) = 0;
    // With a Size of 2 the indexes are 0 and 1 here and 1 and 2 in a script.
    virtual HRESULT get_Values(LONG index, VARIANT* result) = 0;
    virtual HRESULT put_Values(LONG index, VARIANT value) = 0;
    virtual HRESULT get_Size(LONG* result) = 0;
    // Read-only; Add on the collection takes a value and no separate type.
    virtual HRESULT get_DataType(enumDataType* result) = 0;
    virtual HRESULT get_Hidden(BOOL* result) = 0;
};

// The properties of one element.
struct IProperties : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{1FD83449-62A1-4A52-9442-743E55E2E12C}");

    // Takes name and value together and returns the new property, so there is no step between with
    // an unset value.
    virtual HRESULT Add(BSTR name, VARIANT value, IProperty** result) = 0;
    // Numbers count from 1, although the Values of the property found count from 0.
    virtual HRESULT Item(VARIANT nameOrIndex, IProperty** result) = 0;
    virtual HRESULT Remove(VARIANT nameOrIndex) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT Exists(BSTR name, BOOL* result) = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
    // Works on a whole collection at once and has no result pointer, so the HRESULT is all that
    // the caller gets back.
    virtual HRESULT AddProperties(IProperties* properties, VARIANT prefix) = 0;
};

// A time, to the nanosecond.
struct IQarTimeDisp : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{9CE63626-4CC0-4E72-AC37-F5EA4CE28EF0}");

    // The fields are SHORTs, which end at 32767, so they carry parts of a time and not running
    // totals.
    virtual HRESULT get_Year(SHORT* result) = 0;
    virtual HRESULT put_Year(SHORT value) = 0;
    virtual HRESULT get_Month(SHORT* result) = 0;
    virtual HRESULT put_Month(SHORT value) = 0;
    virtual HRESULT get_Day(SHORT* result) = 0;
    virtual HRESULT put_Day(SHORT value) = 0;
    virtual HRESULT get_Hour(SHORT* result) = 0;
    virtual HRESULT put_Hour(SHORT value) = 0;
    virtual HRESULT get_Minute(SHORT* result) = 0;
    virtual HRESULT put_Minute(SHORT value) = 0;
    virtual HRESULT get_Second(SHORT* result) = 0;
    virtual HRESULT put_Second(SHORT value) = 0;
    // A SHORT cannot hold the nanoseconds of a whole second, so the fraction is spread over three
    // fields: 0.123456789 s is 123 milliseconds, 456 microseconds and 789 nanoseconds.
    virtual HRESULT get_Millisecond(SHORT* result) = 0;
    virtual HRESULT put_Millisecond(SHORT value) = 0;
    virtual HRESULT get_Microsecond(SHORT* result) = 0;
    virtual HRESULT put_Microsecond(SHORT value) = 0;
    virtual HRESULT get_Nanosecond(SHORT* result) = 0;
    virtual HRESULT put_Nanosecond(SHORT value) = 0;
    // A DATE is a double that counts days from 30 December 1899, with the time of day as the
    // fraction, so 0.5 is noon. For dates of this century its steps are more than half a
    // microsecond wide, so a time taken through it loses its nanoseconds.
    virtual HRESULT get_VariantDate(DATE* result) = 0;
    virtual HRESULT put_VariantDate(DATE value) = 0;
};

// A list of another store's elements.
struct IQARElements : IDispatch {
    using Base = IDispatch;
    // The generic list that serves all levels of a store. Its items are IQARElements, each of
    // which has Children of its own, so a whole tree can be walked with these two interfaces.
    static constexpr IID kIid = qo::pkl::MakeGuid("{CD9D0740-0B7F-11D7-90FC-00C0F04C1E46}");

    // Takes an existing object and not a name, in contrast to the Add of groups and channels.
    virtual HRESULT Add(IUnknown* instance, IQARElement** result) = 0;
    // Takes a number alone, counted from 1; a name has to be searched for by the caller.
    virtual HRESULT Item(LONG index, IQARElement** result) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT get_TransportDataCollection(ITransportDataCollection** result) = 0;
    virtual HRESULT get_IsIncomplete(BOOL* result) = 0;
    virtual HRESULT get_MaxCount(LONG* result) = 0;
    // The limit can be set, while Count and IsIncomplete are read-only.
    virtual HRESULT put_MaxCount(LONG value) = 0;
    // Changes the order of the list, so a number that was valid for Item before may stand for
    // another element afterwards.
    virtual HRESULT Sort(VARIANT property, VARIANT ascending) = 0;
};

// Another data store, opened through the host.
struct IQARSimplifiedStore : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{A2DB9B76-ADB2-4D12-B3E9-730885BD7F8A}");

    // The start of the walk through the store. The store itself is no IQARElement, so it has
    // neither Name nor Properties.
    virtual HRESULT get_Children(IQARElements** result) = 0;
    virtual HRESULT get_PluginName(BSTR* result) = 0;
    virtual HRESULT get_Parameters(BSTR* result) = 0;
    virtual HRESULT get_ConfigFileName(BSTR* result) = 0;
    // Returned as IDispatch, so a script uses it by name and C++ code has to query it.
    virtual HRESULT get_FileInfo(IDispatch** result) = 0;
};

// A format in which an element can be moved between stores.
struct ITransportData : IDispatch {
    using Base = IDispatch;
    // Holds what all formats share. The content itself is on the derived interfaces, such as
    // ITransportTextFormat with its Text.
    static constexpr IID kIid = qo::pkl::MakeGuid("{969C0E90-3FFA-11D7-9124-00C0F04C1E46}");

    virtual HRESULT get_FormatIdentifier(BSTR* result) = 0;
    virtual HRESULT put_FormatIdentifier(BSTR value) = 0;
    // Tells which derived interface to ask for: eText goes with ITransportTextFormat and eDefault
    // with ITransportDefaultFormat. There is no setter, as the kind is chosen in Add.
    virtual HRESULT get_DataType(enumTransportDataType* result) = 0;
};

// The transport data of an element or an element list.
struct ITransportDataCollection : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{BF717EC0-3FF9-11D7-9124-00C0F04C1E46}");

    // Kind and identifier are both given at the start. The identifier can be changed later, the
    // kind cannot.
    virtual HRESULT Add(enumTransportDataType dataType, BSTR formatIdentifier, ITransportData** result) = 0;
    virtual HRESULT Item(VARIANT index, ITransportData** result) = 0;
    virtual HRESULT Remove(VARIANT index) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
    virtual HRESULT RemoveAll() = 0;
    // Hands out one object for the whole collection, as IUnknown, so the caller must query it.
    virtual HRESULT get_DataObject(IUnknown** result) = 0;
};

// The root object, whose members are the script's globals.
struct IKorvile : IDispatch {
    using Base = IDispatch;
    // The top of the object model. Since its members are globals of the script, a new name here
    // could clash with a name that a script already uses.
    static constexpr IID kIid = qo::pkl::MakeGuid("{23AC7086-7F4A-4DE3-B23D-579BB3165DCE}");

    virtual HRESULT get_Root(IRoot** result) = 0;
    // The message is a VARIANT, so the caller is not bound to pass a text. As with the other
    // members, the outcome comes back as an HRESULT and not as a C++ exception.
    virtual HRESULT RaiseError(VARIANT message) = 0;
    // The nine parts run from the largest to the smallest. All are VARIANTs, so the compiler does
    // not notice two that are swapped.
    virtual HRESULT CreateTime(VARIANT year, VARIANT month, VARIANT day, VARIANT hour, VARIANT minute,
                               VARIANT second, VARIANT millisecond, VARIANT microsecond, VARIANT nanosecond,
                               IQarTimeDisp** result) = 0;
    // The result is declared as IDispatch. C++ code queries it for IMeasurementFileIO to read the
    // data.
    virtual HRESULT OpenFile(BSTR fileName, IDispatch** result) = 0;
    // The parameter comes before the plug-in's name. Both are BSTRs, so a swapped pair compiles
    // and goes wrong at run time.
    virtual HRESULT OpenStore(BSTR pluginParameter, BSTR plugin, VARIANT configFile,
                              IQARSimplifiedStore** result) = 0;
};
