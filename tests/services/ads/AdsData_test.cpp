/*
 * Checks how loosely typed config JSON turns into an AdsData record, first one key at a time and
 * then as a whole body. The single-key readers take a fallback for a missing key, while Parse
 * reports through its flag whether the body was usable.
 */
#include "services/ads/AdsData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(AdsData, StringValuesLoseTheirQuotesAndEveryBackslash) {
  const auto obj = nlohmann::json::parse(R"({"url":"https:\/\/rules.example\/gin","quote":"a\"b",
      "number":12,"nested":{"k":"v"},"empty":""})");
  struct Case {
    const char* key;
    const char* expected;
  };
  // Only the enclosing quotes go: the one inside a"b stays. Numbers and objects come back as their
  // JSON text.
  for (const Case& c :
       {Case{"url", "https://rules.example/gin"}, Case{"quote", "a\"b"}, Case{"number", "12"},
        Case{"nested", R"({"k":"v"})"}, Case{"empty", ""}, Case{"missing", "fallback"}})
    EXPECT_EQ(STRING_ParseAndGetValue(obj, c.key, "fallback"), c.expected) << c.key;
}

TEST(AdsData, IntegerValuesParseOrReadAsZero) {
  const auto obj = nlohmann::json::parse(
      R"({"n":7,"s":"42","neg":"-3","abc":"abc","frac":"1.5","big":"4294967296","sp":" 9 ",
          "obj":{},"no":false})");
  struct Case {
    const char* key;
    int expected;
  };
  // The fallback 5 is for a missing key alone. A key that is present but unusable, such as "1.5"
  // or 4294967296, reads as 0, while the spaces around " 9 " are ignored.
  for (const Case& c :
       {Case{"n", 7}, Case{"s", 42}, Case{"neg", -3}, Case{"abc", 0}, Case{"frac", 0},
        Case{"big", 0}, Case{"sp", 9}, Case{"obj", 0}, Case{"no", 0}, Case{"missing", 5}})
    EXPECT_EQ(INT_ParseAndGetValue(obj, c.key, 5), c.expected) << c.key;
}

TEST(AdsData, ParseReadsEveryKeyAndRefusesWhatIsNotAnObject) {
  bool ok = false;
  const AdsData data = AdsData::Parse(
      R"({"rewarded":"r0","rewarded_1":"r1","rewarded_2":"r2","banner_key_2":"b2",
          "counter":"abc","native_counter":"4","RuleURL":"https:\/\/x\/y","qureka":"q"})",
      &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(data.rewarded, "r0");
  EXPECT_EQ(data.rewarded_1, "r1");
  EXPECT_EQ(data.rewarded_2, "r2");
  EXPECT_EQ(data.banner_key_2, "b2");
  // An unreadable counter becomes 0 without failing the whole body.
  EXPECT_EQ(data.counter, 0);
  EXPECT_EQ(data.native_counter, 4);
  EXPECT_EQ(data.RuleURL, "https://x/y");
  EXPECT_EQ(data.qureka, "q");
  // Adding or removing a key of the record changes this count.
  EXPECT_EQ(data.ToJson().size(), 33u);  // every key of the record

  const std::string deep = std::string(100, '[') + std::string(100, ']');
  for (const std::string& body :
       {std::string("not json"), std::string("[1,2]"), std::string("\"text\""), std::string(), deep,
        "{\"rewarded\":\"" + std::string(AdsData::kMaxBodyBytes, 'x') + "\"}"}) {
    // The flag is still true from the good body, so the first refusal has to clear it.
    const AdsData refused = AdsData::Parse(body, &ok);
    EXPECT_FALSE(ok) << body.substr(0, 20);
    EXPECT_EQ(refused.ToJson(), AdsData().ToJson());
  }
}

}  // namespace
