#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/UniqueHandle.h"
#include "core/ICoreControl.h"
#include "support/Outcomes.h"

namespace liro::test {

// A code of the host that means nothing to the plug-in, and the three that do.
inline constexpr std::int32_t kHostError = -5;
inline constexpr std::int32_t kHostOutOfMemory = -800;
inline constexpr std::int32_t kHostBusy = -1008;
inline constexpr std::int32_t kNoSuchPlugin = -1906;

// Tests hold measurements, and those hold quantities; see core/Description.h.
inline const std::string kModel = R"(
    entity mqx_root aotest
      attribute name String
      relation children mqx_channelgroup test
    entity mqx_channelgroup aomeasurement
      attribute name String
      relation test mqx_root children
      relation measurement_quantities mqx_channel measurement
    entity mqx_channel aomeasurementquantity
      attribute name String
      relation measurement mqx_channelgroup measurement_quantities
)";

// The model with test "T" and its measurement "M".
inline const std::string kOneMeasurement =
    kModel + "instance mqx_root T\ninstance mqx_channelgroup M test T\n";

// Gives a test the stand-in core library. When the test ends the plug-in is unloaded, and must have released
// every object of the library and matched every Init with a Cleanup.
class StoreFixture : public testing::Test {
protected:
    StoreFixture();
    ~StoreFixture() override;

    // The path of a new file as a script's text literal.
    std::string Literal(std::wstring_view name, const std::string& content) const;

    // Script that opens the description as `s`.
    std::string Open(const std::string& description) const;
    // Also sets `t` to its first root and `m` to that one's first child.
    std::string OpenMeasurement(const std::string& description) const;

    // Gives a script `Names(list)`, the names of a collection's items with blanks between.
    static const RunOptions kGlobals;

    TempFolder folder;
    qo::ModuleHandle library;
    standin::ICoreControl& core;
};

}  // namespace liro::test
