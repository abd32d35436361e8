#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The remote ad configuration, read member by member from the answer's object. Texts default to
// empty, the two counters to 0.
struct AdsData {
  std::string success;
  std::string banner_key, interstitial_key, native_key, app_open_ads, rewarded;
  std::string banner_key_1, interstitial_key_1, native_key_1, app_open_ads_1, rewarded_1;
  std::string banner_key_2, interstitial_key_2, native_key_2, app_open_ads_2, rewarded_2;
  std::string fb_native, fb_native_banner, fb_interstitial, fb_banner, fb_medium_rectangle;
  std::string Message, image, adtype, redirect_url, tc, gamezop, qureka;
  int32_t counter = 0;
  int32_t native_counter = 0;
  std::string iron_app_key, iron_user_id;
  std::string RuleURL;

  // Larger answers are refused before they are parsed or logged.
  static constexpr size_t kMaxBodyBytes = 1 << 20;

  // A body that is not a JSON object gives the defaults; ok tells whether it was one.
  static AdsData Parse(const std::string& body, bool* ok = nullptr);
  nlohmann::json ToJson() const;
};

// The member's JSON text with the surrounding double quotes trimmed and every backslash removed
// (so escaped slashes in addresses become plain); fallback when obj lacks the member.
std::string STRING_ParseAndGetValue(const nlohmann::json& obj, const std::string& key,
                                    const std::string& fallback);
// The member's text with surrounding double quotes trimmed, as a 32-bit integer, 0 when it does
// not parse; fallback when obj lacks the member.
int INT_ParseAndGetValue(const nlohmann::json& obj, const std::string& key, int fallback);
