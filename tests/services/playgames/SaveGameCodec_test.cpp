#include "services/playgames/SaveGameCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "support/ManyClassesStream.h"

namespace {

// Fixture bytes are spelled out record by record: hex for the fixed fields, Text() for
// length-prefixed strings (all shorter than 128 bytes, so the length is one byte).
class Bytes {
 public:
  Bytes& Hex(const std::string& hex) {
    std::string digits;
    for (char c : hex)
      if (c != ' ') digits.push_back(c);
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
      bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return *this;
  }
  Bytes& Text(const std::string& text) {
    EXPECT_LT(text.size(), 128u);
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  std::vector<uint8_t> bytes;
};

const std::string kAssembly =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kList = "System.Collections.Generic.List`1[[QuestVo, " + kAssembly + "]]";

SAVEDATA FixtureRecord() {
  SAVEDATA record;
  record.myInfo.UserName = "Zo\xC3\xAB";  // "Zoë"
  record.myInfo.userChip = 5000000000;    // above 2^32
  record.myInfo.profileUrl = "p.png";
  record.myInfo.ginPlay = 12;
  record.myInfo.hazariPlay = 3;
  record.myInfo.ginWin = 7;
  record.data.DailyQuest = {
      {1, "Play 3 games", QuestType::PlayGame, 500, 3, 3, GameMode::ginrummy, true},
      {2, "Win 2 games", QuestType::WonGame, 1000, 2, 0, GameMode::hazari, false}};
  return record;
}

// The fixture record as the format lays it out: objects numbered as met, class members that
// are objects written as references with the objects after, strings in place, enumeration
// values boxed in place with negative ids, later instances of a class pointing at the first
// one's metadata.
std::vector<uint8_t> FixtureBytes() {
  Bytes b;
  // Header: root object 1, header id -1, version 1.0.
  b.Hex("00 01000000 FFFFFFFF 01000000 00000000");
  // Library 2.
  b.Hex("0C 02000000").Text(kAssembly);
  // SAVEDATA, object 1: two members of user classes in library 2.
  b.Hex("05 01000000").Text("SAVEDATA").Hex("02000000").Text("myInfo").Text("data");
  b.Hex("04 04").Text("PlayerDetail").Hex("02000000").Text("QuestData").Hex("02000000");
  b.Hex("02000000");
  b.Hex("09 03000000");  // myInfo -> 3
  b.Hex("09 04000000");  // data -> 4
  // PlayerDetail, object 3.
  b.Hex("05 03000000").Text("PlayerDetail").Hex("0F000000");
  for (const char* name : {"UserName", "userChip", "profileUrl", "straightPlay", "ginPlay",
                           "oklahamaPlay", "hazariPlay", "straightWin", "ginWin", "oklahamaWin",
                           "hazariWin", "straightLoss", "ginLoss", "oklahamaLoss", "hazariLoss"})
    b.Text(name);
  b.Hex("01 00 01 00 00 00 00 00 00 00 00 00 00 00 00");  // string, primitive, string, 12 more
  b.Hex("09 08 08 08 08 08 08 08 08 08 08 08 08");        // Int64, then twelve Int32
  b.Hex("02000000");
  b.Hex("06 05000000 04 5A 6F C3 AB");  // "Zoë", four UTF-8 bytes
  b.Hex("00 F2 05 2A 01 00 00 00");     // 5000000000
  b.Hex("06 06000000").Text("p.png");
  b.Hex("00000000 0C000000 00000000 03000000");  // plays: straight, gin 12, oklahoma, hazari 3
  b.Hex("00000000 07000000 00000000 00000000");  // wins: gin 7
  b.Hex("00000000 00000000 00000000 00000000");  // losses
  // QuestData, object 4: two lists of the system library.
  b.Hex("05 04000000").Text("QuestData").Hex("02000000").Text("DailyQuest").Text("MilestoneQuest");
  b.Hex("03 03").Text(kList).Text(kList).Hex("02000000");
  b.Hex("09 07000000 09 08000000");
  // The daily list, object 7: items array, size 2, version 2.
  b.Hex("04 07000000").Text(kList).Hex("03000000").Text("_items").Text("_size").Text("_version");
  b.Hex("04 00 00").Text("QuestVo[]").Hex("02000000 08 08");
  b.Hex("09 09000000 02000000 02000000");
  // The milestone list, object 8, reuses object 7's metadata: empty.
  b.Hex("01 08000000 07000000 09 0A000000 00000000 00000000");
  // Object 9: four slots, two quests and two nulls.
  b.Hex("07 09000000 00 01000000 04000000 04").Text("QuestVo").Hex("02000000");
  b.Hex("09 0B000000 09 0C000000 0D 02");
  // Object 10: no slots.
  b.Hex("07 0A000000 00 01000000 00000000 04").Text("QuestVo").Hex("02000000");
  // The first quest, object 11.
  b.Hex("05 0B000000").Text("QuestVo").Hex("08000000");
  for (const char* name : {"id", "Name", "questType", "Bonus", "TargetValue", "AchievedValue",
                           "tableType", "isCompleted"})
    b.Text(name);
  b.Hex("00 01 04 00 00 00 04 00");
  b.Hex("08").Text("QuestType").Hex("02000000 09 09 09").Text("GameMode").Hex("02000000 01");
  b.Hex("02000000");
  b.Hex("01000000");
  b.Hex("06 0D000000").Text("Play 3 games");
  b.Hex("05 F2FFFFFF").Text("QuestType").Hex("01000000").Text("value__").Hex("00 08 02000000");
  b.Hex("01000000");                                            // PlayGame
  b.Hex("F401000000000000 0300000000000000 0300000000000000");  // 500, 3, 3
  b.Hex("05 F1FFFFFF").Text("GameMode").Hex("01000000").Text("value__").Hex("00 08 02000000");
  b.Hex("01000000");  // ginrummy
  b.Hex("01");        // claimed
  // The second quest, object 12, with the metadata of 11 and of the two boxed values.
  b.Hex("01 0C000000 0B000000");
  b.Hex("02000000");
  b.Hex("06 10000000").Text("Win 2 games");
  b.Hex("01 EFFFFFFF F2FFFFFF 02000000");  // WonGame
  b.Hex("E803000000000000 0200000000000000 0000000000000000");
  b.Hex("01 EEFFFFFF F1FFFFFF 03000000");  // hazari
  b.Hex("00");
  b.Hex("0B");
  return b.bytes;
}

bool SameQuest(const QuestVo& a, const QuestVo& b) {
  return a.id == b.id && a.Name == b.Name && a.questType == b.questType && a.Bonus == b.Bonus &&
         a.TargetValue == b.TargetValue && a.AchievedValue == b.AchievedValue &&
         a.tableType == b.tableType && a.isCompleted == b.isCompleted;
}

void ExpectSame(const SAVEDATA& expected, const SAVEDATA& actual) {
  const PlayerDetail &e = expected.myInfo, &a = actual.myInfo;
  EXPECT_EQ(e.UserName, a.UserName);
  EXPECT_EQ(e.userChip, a.userChip);
  EXPECT_EQ(e.profileUrl, a.profileUrl);
  EXPECT_EQ(std::vector<int>({e.straightPlay, e.ginPlay, e.oklahamaPlay, e.hazariPlay,
                              e.straightWin, e.ginWin, e.oklahamaWin, e.hazariWin, e.straightLoss,
                              e.ginLoss, e.oklahamaLoss, e.hazariLoss}),
            std::vector<int>({a.straightPlay, a.ginPlay, a.oklahamaPlay, a.hazariPlay,
                              a.straightWin, a.ginWin, a.oklahamaWin, a.hazariWin, a.straightLoss,
                              a.ginLoss, a.oklahamaLoss, a.hazariLoss}));
  for (auto [want, got] : {std::pair{&expected.data.DailyQuest, &actual.data.DailyQuest},
                           std::pair{&expected.data.MilestoneQuest, &actual.data.MilestoneQuest}}) {
    ASSERT_EQ(want->size(), got->size());
    for (size_t i = 0; i < want->size(); ++i) EXPECT_TRUE(SameQuest((*want)[i], (*got)[i])) << i;
  }
}

TEST(SaveGameCodec, WritesTheFixtureByteForByteAndReadsItBack) {
  const std::vector<uint8_t> expected = FixtureBytes();
  const std::vector<uint8_t> written = SaveGameCodec::SerializeObject(FixtureRecord());
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;

  SAVEDATA read;
  std::string error;
  ASSERT_TRUE(SaveGameCodec::DeserializeObject(expected, read, error)) << error;
  ExpectSame(FixtureRecord(), read);
}

TEST(SaveGameCodec, EmptyListsShareOneEmptyArrayAndRoundTrip) {
  SAVEDATA record;
  const std::vector<uint8_t> bytes = SaveGameCodec::SerializeObject(record);
  // The milestone list (object 8) refers to the daily list's empty array (object 9).
  const std::vector<uint8_t> sharing = Bytes().Hex("01 08000000 07000000 09 09000000").bytes;
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), sharing.begin(), sharing.end()), bytes.end());
  SAVEDATA read;
  read.data.DailyQuest.push_back({});
  std::string error;
  ASSERT_TRUE(SaveGameCodec::DeserializeObject(bytes, read, error)) << error;
  ExpectSame(record, read);
}

TEST(SaveGameCodec, ReadsAStringSharedByReference) {
  // The second quest's name points at the first one's string instead of repeating it.
  std::vector<uint8_t> bytes = FixtureBytes();
  const std::vector<uint8_t> own = Bytes().Hex("06 10000000").Text("Win 2 games").bytes;
  const std::vector<uint8_t> shared = Bytes().Hex("09 0D000000").bytes;
  auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
  ASSERT_NE(at, bytes.end());
  at = bytes.erase(at, at + static_cast<long>(own.size()));
  bytes.insert(at, shared.begin(), shared.end());
  SAVEDATA read;
  std::string error;
  ASSERT_TRUE(SaveGameCodec::DeserializeObject(bytes, read, error)) << error;
  ASSERT_EQ(read.data.DailyQuest.size(), 2u);
  EXPECT_EQ(read.data.DailyQuest[1].Name, "Play 3 games");
}

TEST(SaveGameCodec, EveryTruncationIsRefusedAndLeavesTheRecordAlone) {
  const std::vector<uint8_t> bytes = FixtureBytes();
  for (size_t length = 0; length < bytes.size(); ++length) {
    SAVEDATA read;
    read.myInfo.UserName = "untouched";
    std::string error;
    ASSERT_FALSE(SaveGameCodec::DeserializeObject(
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)), read,
        error))
        << length;
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(read.myInfo.UserName, "untouched");
  }
}

// Each case changes the fixture at the first place the pattern occurs.
struct Damage {
  const char* what;
  std::vector<uint8_t> find;
  std::vector<uint8_t> replace;
  const char* reason;
};

TEST(SaveGameCodec, RefusesDamagedOrForeignRecordsWithAReason) {
  const std::vector<Damage> cases = {
      {"other root class", Bytes().Text("SAVEDATA").bytes, Bytes().Text("SAVEDATB").bytes,
       "expected the class SAVEDATA"},
      {"other library", Bytes().Text(kAssembly).bytes,
       Bytes().Text("Assembly-Evil, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null").bytes,
       "expected the class SAVEDATA"},
      {"quest type out of range", Bytes().Hex("01 EFFFFFFF F2FFFFFF 02000000").bytes,
       Bytes().Hex("01 EFFFFFFF F2FFFFFF 09000000").bytes, "out of range"},
      {"size past storage", Bytes().Hex("09 09000000 02000000 02000000").bytes,
       Bytes().Hex("09 09000000 05000000 02000000").bytes, "does not fit"},
      {"dangling reference", Bytes().Hex("09 03000000").bytes, Bytes().Hex("09 63000000").bytes,
       "no profile"},
      {"array too long", Bytes().Hex("07 09000000 00 01000000 04000000").bytes,
       Bytes().Hex("07 09000000 00 01000000 FFFFFF7F").bytes, "longer than allowed"},
      {"string not UTF-8", Bytes().Hex("04 5A 6F C3 AB").bytes, Bytes().Hex("04 5A 6F C3 28").bytes,
       "not UTF-8"},
      {"string past the end", Bytes().Hex("06 05000000 04").bytes,
       Bytes().Hex("06 05000000 FF FF FF FF 0F").bytes, "longer than allowed"},
      {"duplicate id", Bytes().Hex("06 06000000").bytes, Bytes().Hex("06 05000000").bytes,
       "defined twice"},
      {"wrong member type", Bytes().Hex("09 08 08 08").bytes, Bytes().Hex("10 08 08 08").bytes,
       "wrong type"},
      {"trailing bytes", Bytes().Hex("00 0B").bytes, Bytes().Hex("00 0B 00").bytes,
       "after the message end"},
  };
  for (const Damage& damage : cases) {
    std::vector<uint8_t> bytes = FixtureBytes();
    auto at = std::search(bytes.begin(), bytes.end(), damage.find.begin(), damage.find.end());
    if (std::string(damage.what) == "trailing bytes") at = bytes.end() - 2;
    ASSERT_NE(at, bytes.end()) << damage.what;
    at = bytes.erase(at, at + static_cast<long>(damage.find.size()));
    bytes.insert(at, damage.replace.begin(), damage.replace.end());
    SAVEDATA read;
    std::string error;
    EXPECT_FALSE(SaveGameCodec::DeserializeObject(bytes, read, error)) << damage.what;
    EXPECT_NE(error.find(damage.reason), std::string::npos) << damage.what << ": " << error;
  }
}

TEST(SaveGameCodec, RefusesEmptyAndForeignBytes) {
  for (const std::string& text :
       {std::string(), std::string("{\"myInfo\":{}}"), std::string("\x00\x01\x00\x00\x00", 5)}) {
    SAVEDATA read;
    std::string error;
    EXPECT_FALSE(SaveGameCodec::DeserializeObject(std::vector<uint8_t>(text.begin(), text.end()),
                                                  read, error));
    EXPECT_FALSE(error.empty());
  }
}

// 32,000 class descriptions and 33,000 records referring to the first (617 KB): each record
// finds its layout by the description's id, and the stream, not being a save, is refused.
TEST(SaveGameCodec, AStreamOfTensOfThousandsOfClassesIsReadWholeAndRefusedAsNoSave) {
  const std::vector<uint8_t> bytes = testsupport::ManyClassesStream(32000, 33000);
  qm::nrbf::Graph graph;
  std::string error;
  ASSERT_TRUE(qm::nrbf::Parse(bytes.data(), bytes.size(), graph, error)) << error;
  ASSERT_EQ(graph.objects.size(), 65000u);
  EXPECT_EQ(graph.classes.size(), 32000u);
  EXPECT_EQ(graph.ClassOf(graph.objects.back())->layout.name, "C0");
  EXPECT_EQ(graph.ClassOf(graph.objects[31999])->layout.name, "C31999");
  SAVEDATA record;
  EXPECT_FALSE(SaveGameCodec::DeserializeObject(bytes, record, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
