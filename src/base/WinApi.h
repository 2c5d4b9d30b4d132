#pragma once

// The one way to the Windows headers. They turn the names below into macros, which would rename our own
// operations; call the system's functions by their explicit W names.

#include <windows.h>

#include <ole2.h>

#undef CopyFile
#undef CreateDirectory
#undef CreateFile
#undef DeleteFile
#undef FormatMessage
#undef GetClassName
#undef GetCurrentDirectory
#undef GetDateFormat
#undef GetMessage
#undef GetNumberFormat
#undef GetObject
#undef GetTempPath
#undef GetTimeFormat
#undef GetUserName
#undef LoadString
#undef MoveFile
#undef RemoveDirectory
#undef SetCurrentDirectory
