// wine_probe.exe: does what the test of scripts/wine.sh asks, so that it sees what the script makes of it.
//   wine_probe turns COUNT   writes COUNT numbered lines, to standard output and standard error in turn
//   wine_probe exit CODE     ends with that exit status
//   wine_probe crash         writes where no memory is
//   wine_probe wait          says "waiting" on standard output once it is, and waits until a signal ends it
//   wine_probe child         runs "wine_probe wait" as its child, with its own streams, and waits for its end
//   wine_probe window        opens a single-threaded apartment, whose window is the program's first

#include <cstdlib>
#include <string>

#include "base/UniqueHandle.h"
#include "base/WinApi.h"

namespace {

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A Windows program's child, which Wine makes no child of it on Linux.
int RunWaitingChild() {
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return 1;
    std::wstring commandLine = L'"' + std::wstring(path) + L"\" wait";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &started))
        return 1;
    const qo::FileHandle process(started.hProcess);
    const qo::FileHandle thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.get(), &status);
    return static_cast<int>(status);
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
    } else if (verb == L"child") {
        return RunWaitingChild();
    } else if (verb == L"window") {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            return 1;
        CoUninitialize();
    } else {
        Write(STD_ERROR_HANDLE,
              "usage: wine_probe turns COUNT | exit CODE | crash | wait | child | window\n");
        return 2;
    }
    return 0;
}
