#pragma once

// How many times the user asked a table's coach for a hint, for the profile's statistics. Kept in
// the player preferences under "hintsUsed".
namespace hintcount {

int Load();
// One hint more, written at once (it stops at the top of int).
void Add();

}  // namespace hintcount
