#pragma once

namespace qm {

// Registers the lobby's bet rules with the automation driver's "call" op.
void RegisterLobbyRuleCalls();

}  // namespace qm
