#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Geometry.h"

namespace qm {

// Reading widget properties from template JSON.
//   colour: "RRGGBB", "RRGGBBAA" (an optional leading '#') or [r, g, b, a] in 0..1
//   vector: [x, y]
Color ColorProp(const nlohmann::json& props, const char* key, Color fallback);
Vec2 VecProp(const nlohmann::json& props, const char* key, Vec2 fallback);
// Parses a hex colour text; false when it is not one.
bool ParseHexColor(const std::string& text, Color& out);
// "RRGGBBAA" in upper case.
std::string HexOf(Color color);

}  // namespace qm
