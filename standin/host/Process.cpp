#include "host/Process.h"

#include <filesystem>
#include <system_error>

#include "base/UniqueHandle.h"

#include <psapi.h>

namespace liro::standin {
namespace {

void Check(bool succeeded) {
    if (!succeeded)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "can't run a program");
}

// A file for a child to write to. Unlike a pipe it never fills up and stalls the child.
qo::FileHandle MakeCapture() {
    wchar_t path[MAX_PATH];
    Check(GetTempFileNameW(std::filesystem::temp_directory_path().c_str(), L"out", 0, path) != 0);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    qo::FileHandle file(qo::NullIfInvalid(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, &inherited,
                                                      OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
    Check(file != nullptr);
    return file;
}

BOOL WINAPI OnConsoleStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

std::string Captured(const qo::FileHandle& file) {
    DWORD size = GetFileSize(file.get(), nullptr);
    std::string text(size, '\0');
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    Check(ReadFile(file.get(), text.data(), size, &size, nullptr));
    return text;
}

}  // namespace

std::size_t PeakBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

void EndOnConsoleStop() {
    SetConsoleCtrlHandler(OnConsoleStop, TRUE);
}

ProcessResult RunProgram(const std::wstring& path, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = L'"' + path + L'"';
    for (const std::wstring& argument : arguments)
        commandLine += L" \"" + argument + L'"';

    // A child's first window brings up the desktop unless one is up, and the desktop serves every program
    // that comes later: brought up by the child, it would hold the child's streams, our captures, long after
    // the child ended. While this process runs, the desktop that it asks for here stays up.
    GetDesktopWindow();
    const qo::FileHandle output = MakeCapture();
    const qo::FileHandle errors = MakeCapture();
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = output.get();
    start.hStdError = errors.get();
    PROCESS_INFORMATION started{};
    Check(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &start, &started));
    const qo::FileHandle process(started.hProcess);
    const qo::FileHandle thread(started.hThread);

    WaitForSingleObject(process.get(), INFINITE);
    ProcessResult result{0, Captured(output), Captured(errors)};
    Check(GetExitCodeProcess(process.get(), &result.exitCode));
    return result;
}

}  // namespace liro::standin
