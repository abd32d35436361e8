#pragma once

#include <cstdint>

// Every chip the progression screens give away (quest bonuses, wheel prizes) goes through
// here, so whatever must accompany a payout happens in one place.
void CreditChips(int64_t amount);
