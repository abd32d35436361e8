#pragma once

// Makes the Gin table's components available to templates ("Gin_PlayUI", "Gin_CardCell",
// "Gin_TurnLabel", "CoinCollectCell") and publishes the live table under "table" in the
// automation driver's state. Safe to call again.
void RegisterGinTable();
