#pragma once

#include <functional>

// The ad placement calls of the settlement and result screens. The ad service lives in a later
// layer and plugs itself in at start-up; while unset a call does nothing (tests run without ads).
struct GinRoundAds {
  static std::function<void(bool isVisible, bool destroy)> bannerVisibility;
  static std::function<void(bool isMandatory)> interstitial;

  static void BannerVisibility(bool isVisible, bool destroy) {
    if (bannerVisibility) bannerVisibility(isVisible, destroy);
  }
  static void ShowInterstitialAd(bool isMandatory) {
    if (interstitial) interstitial(isMandatory);
  }
};
