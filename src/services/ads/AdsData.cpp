/*
 * Reads the ad configuration from JSON into AdsData and writes it back. EachText pairs each text
 * field with its key for both directions, while the two counters are handled separately. Parse
 * first checks size and nesting, then fetches members through the two ParseAndGetValue functions,
 * which work on a member's JSON text and therefore accept numbers and strings alike.
 */
#include "services/ads/AdsData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace {

// The text fields in declared order with their keys.
template <typename Record, typename Visit>
void EachText(Record& data, Visit visit) {
  // Record is deduced as const or non-const, so one list serves Parse, which assigns the fields,
  // and ToJson, which reads them. A new text field needs its line here to be read or written at
  // all.
  visit("success", data.success);
  visit("banner_key", data.banner_key);
  visit("interstitial_key", data.interstitial_key);
  visit("native_key", data.native_key);
  visit("app_open_ads", data.app_open_ads);
  visit("rewarded", data.rewarded);
  visit("banner_key_1", data.banner_key_1);
  visit("interstitial_key_1", data.interstitial_key_1);
  visit("native_key_1", data.native_key_1);
  visit("app_open_ads_1", data.app_open_ads_1);
  visit("rewarded_1", data.rewarded_1);
  visit("banner_key_2", data.banner_key_2);
  visit("interstitial_key_2", data.interstitial_key_2);
  visit("native_key_2", data.native_key_2);
  visit("app_open_ads_2", data.app_open_ads_2);
  visit("rewarded_2", data.rewarded_2);
  visit("fb_native", data.fb_native);
  visit("fb_native_banner", data.fb_native_banner);
  visit("fb_interstitial", data.fb_interstitial);
  visit("fb_banner", data.fb_banner);
  visit("fb_medium_rectangle", data.fb_medium_rectangle);
  visit("Message", data.Message);
  visit("image", data.image);
  visit("adtype", data.adtype);
  visit("redirect_url", data.redirect_url);
  visit("tc", data.tc);
  visit("gamezop", data.gamezop);
  visit("qureka", data.qureka);
  visit("iron_app_key", data.iron_app_key);
  visit("iron_user_id", data.iron_user_id);
  visit("RuleURL", data.RuleURL);
}

// Strips every quote at either end, not just one pair; a text made of quotes alone, such as the
// JSON of an empty string, gives an empty result.
std::string TrimQuotes(const std::string& text) {
  const size_t first = text.find_first_not_of('"');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of('"');
  return text.substr(first, last - first + 1);
}

// The member's JSON text; invalid UTF-8 inside a string is replaced rather than thrown over.
std::string JsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A configuration is a flat object; bodies nested deeper than this are refused unparsed.
constexpr int kMaxNesting = 32;

}  // namespace

std::string STRING_ParseAndGetValue(const nlohmann::json& obj, const std::string& key,
                                    const std::string& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  std::string text = TrimQuotes(JsonText(*it));
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
  return text;
}

int INT_ParseAndGetValue(const nlohmann::json& obj, const std::string& key, int fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  std::string text = TrimQuotes(JsonText(*it));
  // Surrounding white space and a leading plus are accepted, as the usual integer parse does.
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  text = text.substr(first, last - first + 1);
  // "+7" becomes 7. The sign is kept in "+-7" so that from_chars rejects it; dropping it would let
  // the text pass as -7.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number within int's range: "12abc", 2.5 and 3000000000 all give 0,
  // not the fallback.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

AdsData AdsData::Parse(const std::string& body, bool* ok) {
  AdsData data;
  nlohmann::json root;
  // A refused body leaves root null, which then fails the object test just as malformed JSON does;
  // with exceptions turned off, parse returns a discarded value for the latter.
  if (body.size() <= kMaxBodyBytes && !qm::NestsDeeperThan(body, kMaxNesting))
    root = nlohmann::json::parse(body, nullptr, false);
  const bool isObject = !root.is_discarded() && root.is_object();
  if (ok) *ok = isObject;
  if (!isObject) return data;
  EachText(data, [&root](const char* key, std::string& field) {
    field = STRING_ParseAndGetValue(root, key, "");
  });
  data.counter = INT_ParseAndGetValue(root, "counter", 0);
  data.native_counter = INT_ParseAndGetValue(root, "native_counter", 0);
  return data;
}

// Every field is written, even when empty or 0, so the keys are the same for any record.
nlohmann::json AdsData::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  EachText(*this, [&out](const char* key, const std::string& field) { out[key] = field; });
  out["counter"] = counter;
  out["native_counter"] = native_counter;
  return out;
}
