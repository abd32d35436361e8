#pragma once

// Makes the settlement and result screens known to templates ("Gin_RoundUI", "Gin_RoundCell",
// "Gin_RoundCardCell", "Gin_ExtraPoint", "Gin_WinUI", "Gin_Celebration"), links the settlement
// to the open Gin table, and publishes the driver's "settlement" and "result" state.
void RegisterGinRound();
