/*
 * Pins down how records declared with QM_JSON_RECORD become JSON text and are read back.
 * ToJsonText writes the listed fields in order. FromJsonText fills a record the caller has already
 * built, so a member that is absent or of the wrong type keeps the value it had. Its return value
 * tells whether the text was a JSON object, not whether the fields in it were usable.
 */
#include "platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {
namespace {

// Stored as a number, so hazari is written as 3 and renumbering would change the meaning of text
// already saved.
enum class Mode { straight = 0, ginrummy = 1, oklahoma = 2, hazari = 3 };

struct Entry {
  int id = 0;
  std::string Name;
  bool isCompleted = false;
};
// Member names serve as the JSON keys exactly as spelled, capital letter included, so renaming a
// field changes the text format.
QM_JSON_RECORD(Entry, id, Name, isCompleted)

struct Sample {
  // Defaults other than zero or empty make it visible whether a member was left alone or
  // overwritten with a blank value.
  std::string UserName = "Guest";
  int64_t userChip = 50000;
  Mode tableType = Mode::ginrummy;
  bool isFirst = true;
  float version = 0;
  std::vector<Entry> entries;
  std::vector<int> numbers;
};
QM_JSON_RECORD(Sample, UserName, userChip, tableType, isFirst, version, entries, numbers)

TEST(JsonRecordTest, WritesFieldsInDeclaredOrderWithPlainValues) {
  Sample sample;
  // This is 2^53 + 1; a trip through a double would end in 992 instead of 993.
  sample.userChip = 9007199254740993;  // beyond a double's exact range
  sample.tableType = Mode::hazari;
  sample.isFirst = false;
  sample.version = 1.5f;
  sample.entries = {{7, "Win 3", true}, {8, "", false}};
  sample.numbers = {3, -1};
  EXPECT_EQ(ToJsonText(sample),
            R"({"UserName":"Guest","userChip":9007199254740993,"tableType":3,"isFirst":false,)"
            R"("version":1.5,"entries":[{"id":7,"Name":"Win 3","isCompleted":true},)"
            R"({"id":8,"Name":"","isCompleted":false}],"numbers":[3,-1]})");
}

TEST(JsonRecordTest, RoundTripRestoresEveryField) {
  Sample original;
  // The quotes have to be escaped in the text, and the non-ASCII letter must come back unchanged.
  original.UserName = "Zoë \"Z\"";
  original.userChip = -123456789012345;
  original.tableType = Mode::oklahoma;
  original.isFirst = false;
  original.version = 2.25f;
  original.entries = {{1, "a", true}};
  original.numbers = {5};
  Sample copy;
  ASSERT_TRUE(FromJsonText(ToJsonText(original), copy));
  EXPECT_EQ(copy.UserName, original.UserName);
  EXPECT_EQ(copy.userChip, original.userChip);
  EXPECT_EQ(copy.tableType, original.tableType);
  EXPECT_EQ(copy.isFirst, original.isFirst);
  // Exact comparison works because 2.25 has an exact binary form.
  EXPECT_EQ(copy.version, original.version);
  ASSERT_EQ(copy.entries.size(), 1u);
  EXPECT_EQ(copy.entries[0].id, 1);
  EXPECT_EQ(copy.entries[0].Name, "a");
  EXPECT_TRUE(copy.entries[0].isCompleted);
  EXPECT_EQ(copy.numbers, std::vector<int>{5});
}

// Each case names the member that should stay at its default while the others are read.
TEST(JsonRecordTest, MissingOrMistypedMembersKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* why;
  };
  // One bad element discards the whole list: [1,"2"] leaves numbers empty instead of holding 1. An
  // unknown member is passed over.
  const Case cases[] = {
      {R"({"userChip":1})", "only one member present"},
      {R"({"userChip":1,"UserName":5})", "number for a string"},
      {R"({"userChip":1,"isFirst":1})", "number for a bool"},
      {R"({"userChip":1,"tableType":"hazari"})", "name for an enumeration"},
      {R"({"userChip":1,"tableType":2.5})", "fraction for an enumeration"},
      {R"({"userChip":1,"entries":{"id":1}})", "object for a list"},
      {R"({"userChip":1,"entries":[{"id":1},7]})", "list with a non-record element"},
      {R"({"userChip":1,"numbers":[1,"2"]})", "list with a mistyped element"},
      {R"({"userChip":1,"version":"1.0"})", "string for a float"},
      {R"({"userChip":1,"unknown":[1,2,3]})", "unknown member"},
  };
  for (const Case& c : cases) {
    Sample sample;
    ASSERT_TRUE(FromJsonText(c.text, sample)) << c.why;
    // userChip is valid in each case and differs from its default of 50000, so this shows that
    // reading goes on despite the bad member.
    EXPECT_EQ(sample.userChip, 1) << c.why;
    EXPECT_EQ(sample.UserName, "Guest") << c.why;
    EXPECT_TRUE(sample.isFirst) << c.why;
    EXPECT_EQ(sample.tableType, Mode::ginrummy) << c.why;
    EXPECT_TRUE(sample.entries.empty()) << c.why;
    EXPECT_TRUE(sample.numbers.empty()) << c.why;
    EXPECT_EQ(sample.version, 0.0f) << c.why;
  }
}

TEST(JsonRecordTest, IntegersOutsideTheFieldRangeKeepTheDefault) {
  Entry entry;
  // 2^32 does not fit an int, yet the call succeeds and the next member is still read.
  ASSERT_TRUE(FromJsonText(R"({"id":4294967296,"Name":"kept"})", entry));
  EXPECT_EQ(entry.id, 0);
  EXPECT_EQ(entry.Name, "kept");
  Sample sample;
  // 2^64 - 1 is above the int64_t maximum; wrapping it would give -1 instead of the default.
  ASSERT_TRUE(FromJsonText(R"({"userChip":18446744073709551615})", sample));
  EXPECT_EQ(sample.userChip, 50000);
}

TEST(JsonRecordTest, NestedRecordReadsItsOwnMissingMembersAsDefaults) {
  Sample sample;
  // An empty object is still a record and becomes an element with defaults, unlike a number, which
  // voids the list.
  ASSERT_TRUE(FromJsonText(R"({"entries":[{"Name":"x"},{}]})", sample));
  ASSERT_EQ(sample.entries.size(), 2u);
  EXPECT_EQ(sample.entries[0].Name, "x");
  EXPECT_EQ(sample.entries[0].id, 0);
  EXPECT_FALSE(sample.entries[1].isCompleted);
}

struct Roster {
  // Null pointers are legal elements: they are written as null and read back as null, so the list
  // keeps its length.
  std::vector<std::shared_ptr<Entry>> robots;
  std::shared_ptr<Entry> seated;
};
QM_JSON_RECORD(Roster, robots, seated)

TEST(JsonRecordTest, SharedRecordsAreWrittenAsTheirContentOrNull) {
  Roster roster;
  roster.robots = {std::make_shared<Entry>(Entry{1, "Ann", false}), nullptr};
  EXPECT_EQ(ToJsonText(roster),
            R"({"robots":[{"id":1,"Name":"Ann","isCompleted":false},null],"seated":null})");

  Roster back;
  // Starts out set, so the null in the text has to clear it. An explicit null is a value for a
  // pointer, not a missing member.
  back.seated = std::make_shared<Entry>();
  ASSERT_TRUE(FromJsonText(R"({"robots":[{"id":2,"Name":"Bo"},null],"seated":null})", back));
  ASSERT_EQ(back.robots.size(), 2u);
  ASSERT_NE(back.robots[0], nullptr);
  EXPECT_EQ(back.robots[0]->Name, "Bo");
  EXPECT_EQ(back.robots[1], nullptr);
  EXPECT_EQ(back.seated, nullptr);

  Roster kept;
  // A string is neither a record nor null, so the list is dropped together with its good first
  // element.
  ASSERT_TRUE(FromJsonText(R"({"robots":[{"id":3},"robot"]})", kept));
  EXPECT_TRUE(kept.robots.empty());
}

TEST(JsonRecordTest, TextThatIsNotAJsonObjectIsRefusedAndLeavesTheRecordAlone) {
  // The first three are not valid JSON; the last four are, but none of them is an object.
  for (const char* text : {"", "not json", "{\"userChip\":", "[1,2]", "42", "\"text\"", "null"}) {
    Sample sample;
    // 77 differs from the default too, so a refusal that reset the record would be noticed.
    sample.userChip = 77;
    EXPECT_FALSE(FromJsonText(text, sample)) << text;
    EXPECT_EQ(sample.userChip, 77) << text;
  }
}

}  // namespace
}  // namespace qm
