#pragma once

#include <string>

#include "host/DataSource.h"

// What qarhost prints of a loaded data source, in UTF-8. They throw PluginError.
namespace liro::standin {

// For reading, with the first values as a user means them: scaled, and implicit ones computed.
std::string TreeReport(DataSource& source);

// Everything that the host was given, as JSON.
std::string JsonReport(DataSource& source);

// Pulls every channel and keeps nothing: time, peak memory and each channel's count and sum, as JSON.
std::string SummaryReport(DataSource& source);

}  // namespace liro::standin
