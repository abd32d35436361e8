#pragma once

#include <string>

namespace qm {

// The system clipboard while SDL video runs, else one of this process (headless runs, tests).
namespace clipboard {
void SetText(const std::string& text);
std::string Text();
}  // namespace clipboard

}  // namespace qm
