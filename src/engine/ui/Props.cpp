/*
 * Reads colours and vectors from JSON properties and writes colours back as hex text. ColorProp
 * tries a hex string through ParseHexColor, then an array of numbers; a value of another shape
 * gives the caller's fallback.
 */
#include "engine/ui/Props.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace qm {

bool ParseHexColor(const std::string& text, Color& out) {
  std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Checked up front because std::stoul would accept a sign or leading spaces and throws when it
  // finds no digits.
  if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return false;
  uint32_t value = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
  // Six digits get full alpha: FF8000 becomes 0xFF8000FF.
  out = Color::Hex(hex.size() == 6 ? (value << 8) | 0xFF : value);
  return true;
}

std::string HexOf(Color color) {
  auto byte = [](float v) {
    // Clamped so that each channel fits two digits; 0.5 rounds to 128 and prints as 80.
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return text;
}

Color ColorProp(const nlohmann::json& props, const char* key, Color fallback) {
  if (!props.contains(key)) return fallback;
  const auto& value = props[key];
  Color out = fallback;
  // ParseHexColor leaves out untouched when it fails, so a malformed string ends up returning the
  // fallback.
  if (value.is_string() && ParseHexColor(value.get<std::string>(), out)) return out;
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.f};
  }
  return out;
}

Vec2 VecProp(const nlohmann::json& props, const char* key, Vec2 fallback) {
  if (!props.contains(key) || !props[key].is_array() || props[key].size() != 2) return fallback;
  return {props[key][0].get<float>(), props[key][1].get<float>()};
}

}  // namespace qm
