#pragma once

#include <cstdint>

namespace qo::dispatch {

// The entries of the string table that we use, with what fills their placeholders. A script sees the id
// as Err.Number.
enum MessageId : std::uint16_t {
    kNoMessage = 0,
    kMsgScriptError = 202,  // line, text
    kMsgNoScriptEngine = 203,
    kMsgScriptNotStarted = 204,
    kMsgScriptFileMissing = 205,   // path
    kMsgBadParameterString = 206,  // text
    kMsgOutOfMemory = 207,
    kMsgValueOutOfRange = 208,      // number, property
    kMsgInvalidPropertyText = 209,  // text, property
    kMsgCannotRenameChannel = 210,
    kMsgIndexOutOfRange = 211,       // index, property
    kMsgInvalidArgumentText = 212,   // text, argument, method
    kMsgInvalidArgumentValue = 213,  // value, argument, method
    kMsgNeitherNameNorIndex = 214,   // method
    kMsgNoSuchItem = 215,            // name or index
    kMsgNoSuchItems = 216,           // index, index
    kMsgInvalidPropertyType = 218,   // type
    kMsgPropertyExists = 219,        // property
    kMsgPropertyReadOnly = 220,      // property
    kMsgChannelTypeMismatch = 221,   // the channel's type, the value's type
    kMsgWrongArgumentType = 222,     // argument, method, type
    kMsgImplicitTypeMismatch = 223,
    kMsgNegativeTimeField = 224,
    kMsgChannelLeftBlock = 225,  // property
    kMsgInvalidDirectChannel = 226,
    kMsgChannelsInUse = 228,
    kMsgCannotOpenFile = 229,  // path
    kMsgInvalidByteOrder = 230,
    kMsgBlockBeingRead = 231,
    kMsgLoadingForbidden = 240,
    kMsgTimedOut = 241,  // member
    kMsgNestedProcessedChannel = 244,
    kMsgNotImplemented = 245,  // member
    kMsgUnknownError = 250,
    kMsgNotLoadedData = 254,
    kMsgProcedureNotFound = 258,  // procedure, number of arguments
    kMsgNeedsVersion = 259,       // member, version
    kMsgUnreadableFormat = 268,   // plug-in
    kMsgPluginNotFound = 314,     // plug-in

    // The script host's texts.
    kMsgTypeLibNotAdded = 28315,  // name
    kMsgGeneralObject = 28316,
    kMsgDeclarations = 28317,
    kMsgUnnamedEngine = 28326,
    kMsgErrorPosition = 28327,  // line, column
    kMsgErrorSourceLine = 28328,
    kMsgErrorDescription = 28329,
};

}  // namespace qo::dispatch
