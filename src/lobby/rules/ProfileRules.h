#pragma once

#include <string>

namespace qm {

// The user's name keeps only the letters A to Z and a to z, the digits, the space and the hyphen;
// every other character goes, a multi-byte (accented) character whole: "Zoë_01 ok!" -> "Zo01 ok".
std::string FilterUserName(const std::string& text);

// A statistics line of the profile: the whole percentage followed by " %" ("42 %").
std::string PercentText(const std::string& percentage);

}  // namespace qm
