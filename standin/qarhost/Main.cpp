// qarhost.exe: loads one data source through LiroPlugin.dll, as a host would, and prints what it got.

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "host/Definition.h"
#include "host/Process.h"
#include "qarhost/Reports.h"

namespace liro::standin {
namespace {

enum ExitCode { kSuccess = 0, kFailure = 1, kWrongUsage = 2 };

constexpr const char* kUsage =
    "usage: qarhost [--format tree|json|summary] [--plugin-version V] SCRIPT [DATAFILE]\n"
    "       qarhost [--format tree|json|summary] --definition FILE --parameters TEXT\n"
    "       qarhost [--format tree|json|summary] --definition FILE --parameters-file FILE\n"
    "       qarhost --words FILE   takes the words above from FILE, in UTF-8, each ended by a NUL\n";

// A Windows command line holds 32,767 characters, too few for some parameterizations, so the words may come
// in a file instead.
constexpr std::wstring_view kWordsOption = L"--words";

struct UsageError : std::runtime_error {
    explicit UsageError(const std::wstring& what) : std::runtime_error(ToUtf8(what)) {}
};

struct Arguments {
    std::optional<std::wstring> format, version, definition, parameters, parametersFile;
    std::vector<std::wstring> files;
    bool help = false;
};

Arguments Parse(std::span<const std::wstring> words) {
    Arguments arguments;
    const std::map<std::wstring, std::optional<std::wstring>*> options = {
        {L"--format", &arguments.format},
        {L"--plugin-version", &arguments.version},
        {L"--definition", &arguments.definition},
        {L"--parameters", &arguments.parameters},
        {L"--parameters-file", &arguments.parametersFile}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        if (word == L"--help")
            arguments.help = true;
        else if (!word.starts_with(L"--"))
            arguments.files.push_back(word);
        else if (!options.contains(word))
            throw UsageError(L"unknown option " + word);
        else if (++i == words.size())
            throw UsageError(word + L" needs a value");
        else
            *options.at(word) = words[i];
    }
    return arguments;
}

auto ReportFor(const std::wstring& format) {
    const std::map<std::wstring, decltype(&TreeReport)> reports = {
        {L"tree", TreeReport}, {L"json", JsonReport}, {L"summary", SummaryReport}};
    if (!reports.contains(format))
        throw UsageError(L"unknown format " + format);
    return reports.at(format);
}

std::wstring FullPath(const std::wstring& path) {
    if (path.empty())
        throw UsageError(L"a file name is empty");
    return std::filesystem::absolute(path).wstring();
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(FullPath(path)), std::ios::binary);
    if (!file)
        throw UsageError(L"can't read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::wstring FromUtf8(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    const auto size = static_cast<int>(bytes.size());
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), size));
    return text;
}

// The file is UTF-16 with a byte-order mark, or UTF-8.
std::wstring ReadText(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    std::wstring text;
    if (bytes.starts_with("\xFF\xFE")) {
        text.resize(bytes.size() / sizeof(wchar_t));
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    } else {
        text = FromUtf8(bytes);
    }
    return text.starts_with(L'\uFEFF') ? text.substr(1) : text;
}

// The words of the command line, or those of the file that it names in their place, as they are.
std::vector<std::wstring> WordsOf(std::span<wchar_t*> commandLine) {
    std::vector<std::wstring> words(commandLine.begin(), commandLine.end());
    if (words.size() != 2 || words[0] != kWordsOption)
        return words;
    const std::wstring file = words[1];
    const std::string bytes = ReadBytes(file);
    words.clear();
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            throw UsageError(L"the last word in " + file + L" has no NUL at its end");
        words.push_back(FromUtf8(std::string_view(bytes).substr(start, end - start)));
        start = end + 1;
    }
    return words;
}

// The parameterization given as a text or in a file, which holds it in UTF-8, whole: what stands around the
// elements, a line feed at the end too, is blank to the plug-in.
std::optional<std::wstring> Parameterization(const Arguments& arguments) {
    if (arguments.parameters && arguments.parametersFile)
        throw UsageError(L"give --parameters or --parameters-file, not both");
    if (arguments.parametersFile)
        return FromUtf8(ReadBytes(*arguments.parametersFile));
    return arguments.parameters;
}

// The definition and the parameterization.
std::pair<std::wstring, std::wstring> HostTexts(const Arguments& arguments) {
    const auto& files = arguments.files;
    if (const auto parameterization = Parameterization(arguments); arguments.definition || parameterization) {
        if (!arguments.definition || !parameterization || arguments.version || !files.empty())
            throw UsageError(
                L"--definition and --parameters go together, in place of a script and its version");
        return {ReadText(*arguments.definition), *parameterization};
    }
    if (files.empty() || files.size() > 2)
        throw UsageError(L"name one script and at most one data file");
    const bool hasData = files.size() == 2;
    return {MakeDefinition(FullPath(files[0]), arguments.version.value_or(L"1.7"), hasData),
            MakeParameterization(hasData ? FullPath(files[1]) : L"")};
}

std::string Run(const Arguments& arguments) {
    if (arguments.help)
        return kUsage;
    const auto report = ReportFor(arguments.format.value_or(L"tree"));
    const auto [definition, parameterization] = HostTexts(arguments);
    HostRegistry::Instance().Set(L"binDir", ProgramFolder());
    const PluginLibrary library;
    DataSource source(library);
    source.Load(definition, parameterization);
    return report(source);
}

// A failure while values are pulled is a bare code, for which a host has its own words.
const char* Explanation(const PluginError& error) {
    using enum DataCache::cErrCodeDa;
    if (!error.text.empty())
        return "";
    switch (static_cast<DataCache::cErrCodeDa>(error.code)) {
    case kOutOfMemory:
        return "Out of memory.";
    case kOutOfRange:
        return "A channel's size or the range asked of it is out of bounds.";
    case kFailed:
    case kInvalidHandle:
    case kReadFailed:
        return "The data can't be read.";
    default:
        return "";
    }
}

// Wine's script engine recurses on the stack of the thread that runs the script, with no limit of its own
// where the Windows engine raises "Out of stack space", and it releases a chain of objects recursively too,
// so this host's one thread has a deep stack (see CMakeLists.txt). Under Wine an overflow of even that would
// end the process at once and without a word, since too little stack is left for the usual report of a crash:
// this handler, which needs little, says what happened and ends the process with the crash's code.
LONG CALLBACK OnStackOverflow(EXCEPTION_POINTERS* pointers) {
    if (pointers->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    constexpr std::string_view kText =
        "qarhost: stack overflow: the script's calls nest too deep, or it lets go of too long a chain of "
        "objects "
        "at once\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), kText.data(), static_cast<DWORD>(kText.size()), &written,
              nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(EXCEPTION_STACK_OVERFLOW));
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace
}  // namespace liro::standin

int wmain(int count, wchar_t** words) {
    using namespace liro::standin;
    AddVectoredExceptionHandler(0, OnStackOverflow);
    EndOnConsoleStop();
    // Lines end in LF alone: the output is read on Linux as well.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The report goes out through the C runtime's stdout, which took its handle at the start. A crash's
    // debugger, which Wine starts with this process's standard handles, writes its report to standard error,
    // among the other words, not into the output that a caller parses.
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
    try {
        const std::string output = Run(Parse(WordsOf(std::span(words, count).subspan(1))));
        if (std::fwrite(output.data(), 1, output.size(), stdout) == output.size() && std::fflush(stdout) == 0)
            return kSuccess;
        std::fputs("qarhost: can't write the output\n", stderr);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "qarhost: %s\n%s", error.what(), kUsage);
        return kWrongUsage;
    } catch (const PluginError& error) {
        std::fprintf(stderr, "%s%s\n", error.what(), Explanation(error));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qarhost: %s\n", error.what());
    }
    return kFailure;
}
