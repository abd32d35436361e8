#pragma once

#include <functional>
#include <string>

// Where the Hazari rules write their diagnostic lines. Defaults to standard error; the platform
// log replaces it at start-up, tests capture it.
using HazariLogSink = std::function<void(const std::string& line)>;

void SetHazariLogSink(HazariLogSink sink);
void HazariLog(const std::string& line);
