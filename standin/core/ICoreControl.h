#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace liro::standin {

// What a call of the stand-in core library does in place of its work.
struct Fault {
    // The code that it throws. With 0 it answers null, if it answers an object.
    std::int32_t code = 0;
    // As "Store::GetModel"; empty for any call.
    std::string call = {};
    // So many such calls succeed first, ...
    std::uint32_t after = 0;
    // ... and so many then fail.
    std::uint32_t times = UINT32_MAX;
};

// A test's view into the stand-in core library, which lasts as long as that is loaded. Any thread may use it.
struct ICoreControl {
    // The export qarCreateContainer answers it when its first argument after the error points to this text.
    static constexpr char kName[] = "control";

    // Takes the place of the fault set before.
    virtual void SetFault(const Fault& fault) = 0;
    // No block of values is longer from now on, whatever was asked for.
    virtual void LimitBlocks(std::uint32_t count) = 0;
    // Forgets the two above, and the calls so far.
    virtual void Reset() = 0;

    // The empty name counts all calls.
    virtual std::uint32_t Calls(std::string_view call) = 0;
    // The key, client and request of the last OpenConfiguration, joined by '|'.
    virtual std::wstring LastConfigurationRequest() = 0;

    virtual std::int64_t LiveObjects() = 0;
    // Calls of Init less calls of Cleanup.
    virtual std::int64_t Users() = 0;

protected:
    ~ICoreControl() = default;
};

}  // namespace liro::standin
