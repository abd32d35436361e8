#pragma once

namespace qm {

// Registers the Gin rules with the automation driver's "call" op.
void RegisterGinRuleCalls();

}  // namespace qm
