/*
 * Defines the contracts through which scripts reach the contents of a data file. A file hands out
 * its formatter, its path info and its blocks; a block hands out its channels, and a channel hands
 * out the formatter that says how its values are laid out. The order of the methods is the order
 * of the vtable slots, so moving or inserting one breaks callers that were built against the old
 * order. Objects are mostly returned as plain IDispatch, and C++ callers must query for the
 * interface they need.
 */
#pragma once

#include "automation/interfaces/TreeInterfaces.h"

// The dual interfaces of data files, their blocks and their channels. The type library does not hold them;
// they follow the same rules as those that it holds.

// An open data file.
struct IMeasurementFileIO : IDispatch {
    using Base = IDispatch;
    // The identity by which QueryInterface finds this interface. It stands for the exact slots
    // below, so a changed set of slots needs a new one. The text is turned into a GUID at compile
    // time.
    static constexpr IID kIid = qo::pkl::MakeGuid("{BAAC8038-C789-4608-890A-BEBA03312EA2}");

    virtual HRESULT get_Formatter(IDispatch** result) = 0;
    virtual HRESULT get_Info(IDispatch** result) = 0;
    virtual HRESULT get_Size(double* result) = 0;
    // Positions and sizes are doubles, so they can pass the LONG limit of 2147483647.
    virtual HRESULT get_Position(double* result) = 0;
    virtual HRESULT put_Position(double value) = 0;
    // At the end of the data the call succeeds and gives Empty, so a reading loop must test the
    // value and not the HRESULT.
    virtual HRESULT GetNextBinaryValue(enumDataType dataType, VARIANT* result) = 0;
    virtual HRESULT GetNextStringValue(enumDataType dataType, VARIANT* result) = 0;
    virtual HRESULT SkipLine(BOOL* result) = 0;
    // The result may be smaller than the number asked for, which is how a caller learns that the
    // data ended.
    virtual HRESULT SkipLines(LONG number, LONG* result) = 0;
    virtual HRESULT SkipValue(BOOL* result) = 0;
    virtual HRESULT SkipValues(LONG number, LONG* result) = 0;
    // The three kinds of block come back as IDispatch. A script finds their members by name, while
    // C++ code queries for IBinaryBlock, IStringBlock or IFixedWidthBlock.
    virtual HRESULT GetBinaryBlock(IDispatch** result) = 0;
    virtual HRESULT GetStringBlock(IDispatch** result) = 0;
    virtual HRESULT GetFixedWidthBlock(IDispatch** result) = 0;
    // Gives the empty text at the end of the data, so the text alone does not tell an empty line
    // from the end.
    virtual HRESULT GetNextLine(BSTR* result) = 0;
    // CLiroFileIOInt refuses a negative number with E_INVALIDARG.
    virtual HRESULT GetCharacters(LONG number, BSTR* result) = 0;
};

// How a file's bytes and text become values.
struct IFormatter : IDispatch {
    using Base = IDispatch;
    // Settings reached through this interface belong to the file, not to the formatter object that
    // a caller holds.
    static constexpr IID kIid = qo::pkl::MakeGuid("{0D258961-B38B-41A2-97C9-145FDF89569A}");

    // Works on the text that is passed in and follows the current settings.
    virtual HRESULT ParseString(BSTR text, enumDataType dataType, VARIANT* result) = 0;
    virtual HRESULT get_ByteOrder(LONG* result) = 0;
    virtual HRESULT put_ByteOrder(LONG value) = 0;
    virtual HRESULT get_CharacterFormat(LONG* result) = 0;
    virtual HRESULT put_CharacterFormat(LONG value) = 0;
    virtual HRESULT get_Delimiters(BSTR* result) = 0;
    // CFormatterInt answers E_POINTER for null here and in TimeFormat, LineFeeds and
    // TrimCharacters. Pass an empty text to clear the setting.
    virtual HRESULT put_Delimiters(BSTR value) = 0;
    virtual HRESULT get_TimeFormat(BSTR* result) = 0;
    virtual HRESULT put_TimeFormat(BSTR value) = 0;
    virtual HRESULT get_LineFeeds(BSTR* result) = 0;
    virtual HRESULT put_LineFeeds(BSTR value) = 0;
    virtual HRESULT get_TrimCharacters(BSTR* result) = 0;
    virtual HRESULT put_TrimCharacters(BSTR value) = 0;
    virtual HRESULT get_StringSign(BSTR* result) = 0;
    // A text of at most one character; empty means none. The same holds for DecimalPoint,
    // ThousandSeparator and ExponentSeparator.
    virtual HRESULT put_StringSign(BSTR value) = 0;
    virtual HRESULT get_CommentSign(BSTR* result) = 0;
    // Null and empty mean the same here and in NoValueSign.
    virtual HRESULT put_CommentSign(BSTR value) = 0;
    virtual HRESULT get_DecimalPoint(BSTR* result) = 0;
    virtual HRESULT put_DecimalPoint(BSTR value) = 0;
    virtual HRESULT get_ThousandSeparator(BSTR* result) = 0;
    virtual HRESULT put_ThousandSeparator(BSTR value) = 0;
    virtual HRESULT get_IgnoreEmptyLines(BOOL* result) = 0;
    virtual HRESULT put_IgnoreEmptyLines(BOOL value) = 0;
    virtual HRESULT get_ExponentSeparator(BSTR* result) = 0;
    virtual HRESULT put_ExponentSeparator(BSTR value) = 0;
    virtual HRESULT get_NoValueSign(BSTR* result) = 0;
    virtual HRESULT put_NoValueSign(BSTR value) = 0;
};

// The parts of a path.
struct IFileInfo : IDispatch {
    using Base = IDispatch;
    // The interface has getters alone: the parts are fixed when the object is made.
    static constexpr IID kIid = qo::pkl::MakeGuid("{A5D4D571-DED8-4B3C-852B-66566DCA2FCF}");

    virtual HRESULT get_FullPath(BSTR* result) = 0;
    virtual HRESULT get_Drive(BSTR* result) = 0;
    virtual HRESULT get_Directory(BSTR* result) = 0;
    virtual HRESULT get_FileName(BSTR* result) = 0;
    virtual HRESULT get_Extension(BSTR* result) = 0;
};

// A run of records in a data file.
struct IAbstractBlock : IDispatch {
    using Base = IDispatch;
    // The common base of the three block kinds. Its four slots come before those of the derived
    // interfaces, so a slot added here would shift theirs as well.
    static constexpr IID kIid = qo::pkl::MakeGuid("{7DD5C591-4F85-43C4-8CED-F4BA8C2FDE99}");

    // The kind is a number here, while IQARElement::IsKindOf takes a text.
    virtual HRESULT IsKindOf(LONG kind, BOOL* result) = 0;
    virtual HRESULT get_Channels(IDispatch** result) = 0;
    virtual HRESULT get_Position(double* result) = 0;
    // A block has a position property of its own, apart from that of the file.
    virtual HRESULT put_Position(double value) = 0;
};

// Binary records of one size.
struct IBinaryBlock : IAbstractBlock {
    using Base = IAbstractBlock;
    static constexpr IID kIid = qo::pkl::MakeGuid("{F69A391C-BDD9-47C7-95F0-2F0D8288C336}");

    // IDispatch fills slots 0 to 6 and IAbstractBlock slots 7 to 10, so this getter is slot 11.
    virtual HRESULT get_BlockWidth(LONG* result) = 0;
    virtual HRESULT put_BlockWidth(LONG value) = 0;
    // The length is a double and the width a LONG, so a block can have more than 2147483647
    // records but not a wider record than that.
    virtual HRESULT get_BlockLength(double* result) = 0;
    virtual HRESULT put_BlockLength(double value) = 0;
};

// Lines of delimited columns.
struct IStringBlock : IAbstractBlock {
    using Base = IAbstractBlock;
    static constexpr IID kIid = qo::pkl::MakeGuid("{CEC1AEC2-045B-47F0-81DC-4F8BAE367A26}");

    // There is no BlockWidth on this kind. Code that handles all blocks must ask for the kind
    // before it uses the width.
    virtual HRESULT get_BlockLength(double* result) = 0;
    virtual HRESULT put_BlockLength(double value) = 0;
};

// Lines of columns that each have a fixed width.
struct IFixedWidthBlock : IAbstractBlock {
    using Base = IAbstractBlock;
    static constexpr IID kIid = qo::pkl::MakeGuid("{CBB9B888-D36A-4772-9831-BFF839124D99}");

    // The slots match those of IBinaryBlock, but the two are separate interfaces with separate
    // identities, so use QueryInterface and not a cast.
    virtual HRESULT get_BlockWidth(LONG* result) = 0;
    virtual HRESULT put_BlockWidth(LONG value) = 0;
    virtual HRESULT get_BlockLength(double* result) = 0;
    virtual HRESULT put_BlockLength(double value) = 0;
};

// How a channel's values lie in its block.
struct IAbstractChannelFormatter : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{D5A4B633-7AE5-411C-8245-BD6001B02D5A}");

    // The base says nothing about the layout but its kind; the layout is on the derived
    // interfaces.
    virtual HRESULT IsKindOf(LONG kind, BOOL* result) = 0;
};

// A field of a binary record.
struct IBinaryChannelFormatter : IAbstractChannelFormatter {
    using Base = IAbstractChannelFormatter;
    static constexpr IID kIid = qo::pkl::MakeGuid("{C4E671D0-29DF-4C92-8AE3-312D6B81E381}");

    virtual HRESULT get_Block(IDispatch** result) = 0;
    // The type has no setter in the channel formatters. It is given when the channel is added to
    // its block.
    virtual HRESULT get_DataType(enumDataType* result) = 0;
    virtual HRESULT get_ByteOrder(LONG* result) = 0;
    virtual HRESULT put_ByteOrder(LONG value) = 0;
    // The mask travels as text, not as a number.
    virtual HRESULT get_BitMask(BSTR* result) = 0;
    virtual HRESULT put_BitMask(BSTR value) = 0;
};

// A delimited column.
struct IStringChannelFormatter : IAbstractChannelFormatter {
    using Base = IAbstractChannelFormatter;
    static constexpr IID kIid = qo::pkl::MakeGuid("{BA3D769E-BE41-49EB-BDFA-0B9203DF5207}");

    virtual HRESULT get_Block(IDispatch** result) = 0;
    virtual HRESULT get_DataType(enumDataType* result) = 0;
};

// A column of fixed width.
struct IFixedWidthChannelFormatter : IAbstractChannelFormatter {
    using Base = IAbstractChannelFormatter;
    static constexpr IID kIid = qo::pkl::MakeGuid("{A724F387-457D-414D-9B9E-9D044F492788}");

    virtual HRESULT get_Block(IDispatch** result) = 0;
    virtual HRESULT get_DataType(enumDataType* result) = 0;
    // These two widths are ULONG, while the width of the block is a signed LONG, so comparisons
    // between them need care.
    virtual HRESULT get_CharacterCount(ULONG* result) = 0;
    virtual HRESULT put_CharacterCount(ULONG value) = 0;
    virtual HRESULT get_SampleWidth(ULONG* result) = 0;
    virtual HRESULT put_SampleWidth(ULONG value) = 0;
};

// A channel whose values stay in the file.
struct IDirectAccessChannel : IAbstractExplicitChannel {
    using Base = IAbstractExplicitChannel;
    static constexpr IID kIid = qo::pkl::MakeGuid("{E433F22B-E6FB-46E9-BFFA-250279DC2692}");

    // There is no put_Values, in contrast to IChannel: a script can read these values but not
    // write them. The index counts from 0 here, as on the other channels.
    virtual HRESULT get_Values(LONG index, VARIANT* result) = 0;
    // Returns IDispatch, since the formatter's interface depends on the kind of block that the
    // channel lies in.
    virtual HRESULT get_Formatter(IDispatch** result) = 0;
    virtual HRESULT get_Index(LONG* result) = 0;
};

// The channels of one block.
struct IDirectAccessChannels : IDispatch {
    using Base = IDispatch;
    static constexpr IID kIid = qo::pkl::MakeGuid("{0C6B13FB-B6EE-4D75-BE9B-B51A9CB11DE7}");

    // Name and data type are both given here, and the new channel is returned so that it can be
    // set up further.
    virtual HRESULT Add(BSTR name, enumDataType dataType, IDispatch** result) = 0;
    // Takes a VARIANT so that one member serves names and numbers. With 3 channels the valid
    // numbers are 1 to 3.
    virtual HRESULT Item(VARIANT nameOrIndex, IDispatch** result) = 0;
    virtual HRESULT Remove(VARIANT nameOrIndex) = 0;
    virtual HRESULT get_Count(LONG* result) = 0;
    // The member behind For Each in a script. By the Automation convention the returned object is
    // asked for IEnumVARIANT.
    virtual HRESULT get__NewEnum(IUnknown** result) = 0;
    virtual HRESULT RemoveAll() = 0;
    // Takes two numbers and no names, unlike Item and Remove.
    virtual HRESULT Swap(LONG first, LONG second) = 0;
};
