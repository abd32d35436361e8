#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Standard base64 with padding.
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Nothing when the text is not base64 (white space is not accepted).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace qm
