#pragma once

#include <string>

#include "core/Store.h"

// A description is a text file in the ANSI code page with one statement on each line. Words are set apart by
// blanks and may stand in double quotes; a line that begins with # is a comment.
//
//     entity NAME [BASE]                     an entity; any other mention of a name makes one too
//       attribute NAME TYPE                  its attributes, ...
//       relation NAME TARGET [INVERSE]       ... and its relations
//     instance ENTITY NAME [RELATION OTHER]  an instance with its attribute "name", and a first link
//       link RELATION OTHER                  to the latest instance of that name, and back by the inverse
//       value NAME TYPE VALUE...             an attribute
//       column TYPE VALUE...                 the values of a quantity, ...
//       ramp TYPE COUNT                      ... or the values 0, 1, 2 and so on, ...
//       linear TYPE COUNT START INCREMENT    ... or an implicit column
//       representation CODE                  another code for that column
//     option NAME [0|1]                      a setting of the store
//
// A TYPE is I8, I16, I32, I64, Byte, U16, U32, U64, R32, R64, String, Time, or a code. A time is written
// YYYYMMDDhhmmss with up to nine more digits. VALUE@FLAGS gives a value other flags than 15.
namespace liro::standin::core {

// Throws qo::qar::Exception for a file that is missing or malformed.
ComPtr<Store> ReadDescription(const std::wstring& path);

}  // namespace liro::standin::core
