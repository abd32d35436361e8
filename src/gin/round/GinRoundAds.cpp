/*
 * Defines the two ad hooks, both empty until something assigns them.
 */
#include "gin/round/GinRoundAds.h"

std::function<void(bool, bool)> GinRoundAds::bannerVisibility;
std::function<void(bool)> GinRoundAds::interstitial;
