// wine_probe.exe: does what the test of scripts/wine.sh asks, so that it sees what the script makes of it.
//   wine_probe turns COUNT   writes COUNT numbered lines, to standard output and standard error in turn
//   wine_probe exit CODE     ends with that exit status
//   wine_probe crash         writes where no memory is
//   wine_probe wait          says "waiting" on standard output once it is, and waits until a signal ends it
//   wine_probe window        opens a single-threaded apartment, whose window is the program's first

#include <cstdlib>
#include <string>

#include "base/WinApi.h"

namespace {

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int wmain(int count, wchar_t** words) {
    const std::wstring verb = count > 1 ? words[1] : L"";
    const int number = count > 2 ? _wtoi(words[2]) : 0;
    if (verb == L"turns") {
        for (int line = 1; line <= number; ++line)
            Write(line % 2 != 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, std::to_string(line) + '\n');
    } else if (verb == L"exit") {
        return number;
    } else if (verb == L"crash") {
        int* volatile nowhere = reinterpret_cast<int*>(sizeof(int));
        *nowhere = 1;
    } else if (verb == L"wait") {
        Write(STD_OUTPUT_HANDLE, "waiting\n");
        Sleep(INFINITE);
    } else if (verb == L"window") {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            return 1;
        CoUninitialize();
    } else {
        Write(STD_ERROR_HANDLE, "usage: wine_probe turns COUNT | exit CODE | crash | wait | window\n");
        return 2;
    }
    return 0;
}
