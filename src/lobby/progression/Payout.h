#pragma once

#include <cstdint>

// Every chip the progression screens give away (quest bonuses, wheel prizes) goes through
// here, so whatever must accompany a payout happens in one place.
// Returns what the balance actually grew by, which is less than amount at the chip cap.
int64_t CreditChips(int64_t amount);
