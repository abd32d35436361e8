#pragma once

// Makes the lobby's screens known to templates ("DashboardUI", "BetSelectUI"), publishes the
// driver's "popup" and "dashboard" state, and plugs the ad service into the Gin settlement and
// result screens.
void RegisterLobby();
