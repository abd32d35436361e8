#pragma once

#include <string_view>

namespace qm {

// A developer diagnostic of the engine: one plain line on standard error.
void EngineWarning(std::string_view message);

}  // namespace qm
