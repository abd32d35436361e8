/*
 * Turns a SAVEDATA into the .NET binary serialization format and back. The layout functions
 * describe each class once; SaveWriter emits records whose values must follow those layouts member
 * by member, since the values carry no names of their own. It works breadth first through a queue,
 * numbering objects as it refers to them. Reading goes the other way: the parser builds a graph,
 * and SaveReader walks it from the root, fetching members by name and checking class, type and
 * range. The first mismatch throws Refused, which DeserializeObject turns into false and an error
 * text.
 */
#include "services/playgames/SaveGameCodec.h"

#include <array>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace SaveGameCodec {

namespace {

using qm::nrbf::ClassLayout;
using qm::nrbf::MemberType;
using qm::nrbf::PrimitiveType;

// The one library every class of the game lives in, and the runtime's own list of quests.
constexpr int32_t kLibrary = 2;
// Written as the class name of both lists and compared whole when reading, so changing one
// character makes the lists in existing saves unreadable.
const std::string kQuestList =
    std::string("System.Collections.Generic.List`1[[QuestVo, ") + kAssembly + "]]";

// Index i here and in Counters must mean the same counter. The writer takes its names from this
// list and its values from Counters, and the reader pairs the two by index, so swapping two
// entries in only one of them would load existing saves into the wrong fields.
constexpr std::array<const char*, 12> kCounters = {
    "straightPlay", "ginPlay",   "oklahamaPlay", "hazariPlay", "straightWin",  "ginWin",
    "oklahamaWin",  "hazariWin", "straightLoss", "ginLoss",    "oklahamaLoss", "hazariLoss"};

// The twelve counters of a profile in declared order, as pointers (to const for a const one).
template <typename Profile>
auto Counters(Profile& p) {
  // The pointers refer into p and are valid only while it lives. All twelve counters must have one
  // type, or the array's element type cannot be deduced.
  return std::array{&p.straightPlay, &p.ginPlay, &p.oklahamaPlay, &p.hazariPlay,
                    &p.straightWin,  &p.ginWin,  &p.oklahamaWin,  &p.hazariWin,
                    &p.straightLoss, &p.ginLoss, &p.oklahamaLoss, &p.hazariLoss};
}

ClassLayout Layout(const char* name, std::vector<std::pair<std::string, MemberType>> members) {
  ClassLayout layout{name, {}, {}};
  for (auto& [member, type] : members) {
    layout.memberNames.push_back(member);
    layout.memberTypes.push_back(std::move(type));
  }
  return layout;
}

const ClassLayout& SaveDataLayout() {
  // Built on the first call and shared afterwards, as in the other layout functions. The order,
  // myInfo before data, is that of the two Refer calls in Write.
  static const ClassLayout layout =
      Layout("SAVEDATA", {{"myInfo", MemberType::UserClass("PlayerDetail", kLibrary)},
                          {"data", MemberType::UserClass("QuestData", kLibrary)}});
  return layout;
}

const ClassLayout& PlayerDetailLayout() {
  static const ClassLayout layout = [] {
    std::vector<std::pair<std::string, MemberType>> members = {
        {"UserName", MemberType::Text()},
        {"userChip", MemberType::Of(PrimitiveType::Int64)},
        {"profileUrl", MemberType::Text()}};
    for (const char* counter : kCounters)
      members.emplace_back(counter, MemberType::Of(PrimitiveType::Int32));
    return Layout("PlayerDetail", std::move(members));
  }();
  return layout;
}

const ClassLayout& QuestDataLayout() {
  static const ClassLayout layout =
      Layout("QuestData", {{"DailyQuest", MemberType::SystemClass(kQuestList)},
                           {"MilestoneQuest", MemberType::SystemClass(kQuestList)}});
  return layout;
}

const ClassLayout& QuestListLayout() {
  static const ClassLayout layout =
      Layout(kQuestList.c_str(), {{"_items", MemberType::UserClass("QuestVo[]", kLibrary)},
                                  {"_size", MemberType::Of(PrimitiveType::Int32)},
                                  {"_version", MemberType::Of(PrimitiveType::Int32)}});
  return layout;
}

const ClassLayout& QuestVoLayout() {
  // SaveWriter::Quest writes its values in this order; a member added here needs its value at the
  // same place there.
  static const ClassLayout layout =
      Layout("QuestVo", {{"id", MemberType::Of(PrimitiveType::Int32)},
                         {"Name", MemberType::Text()},
                         {"questType", MemberType::UserClass("QuestType", kLibrary)},
                         {"Bonus", MemberType::Of(PrimitiveType::Int64)},
                         {"TargetValue", MemberType::Of(PrimitiveType::Int64)},
                         {"AchievedValue", MemberType::Of(PrimitiveType::Int64)},
                         {"tableType", MemberType::UserClass("GameMode", kLibrary)},
                         {"isCompleted", MemberType::Of(PrimitiveType::Boolean)}});
  return layout;
}

// An enumeration is boxed as its own class with the one member value__.
const ClassLayout& EnumLayout(const char* name) {
  static const ClassLayout questType =
      Layout("QuestType", {{"value__", MemberType::Of(PrimitiveType::Int32)}});
  static const ClassLayout gameMode =
      Layout("GameMode", {{"value__", MemberType::Of(PrimitiveType::Int32)}});
  // Any name but QuestType gets the GameMode layout, so a third enumeration needs a branch of its
  // own.
  return std::string_view(name) == "QuestType" ? questType : gameMode;
}

// A list grown one item at a time from empty: no storage until the first item, then four
// slots, doubling when full; its version counts the additions.
int32_t ListCapacity(size_t count) {
  if (count == 0) return 0;
  // For five quests 4 is too small and 8 holds them, leaving three slots that Items fills with
  // nulls.
  int32_t capacity = 4;
  while (static_cast<size_t>(capacity) < count) capacity *= 2;
  return capacity;
}

// Objects are numbered in the order they are first met; each class-typed member is written as
// a reference and its object follows after the one being written, in the order referenced.
// Strings are written where they are met; enumeration values are written inside their quest,
// numbered negatively as values that nothing can refer to.
class SaveWriter {
 public:
  std::vector<uint8_t> Write(const SAVEDATA& record) {
    // The first two ids fall to the root, 1, and the library, 2. kLibrary is fixed at 2, so taking
    // another id before the library's would make later records name the wrong one.
    const int32_t root = NewId();
    out_.Header(root);
    const int32_t library = NewId();
    out_.Library(library, kAssembly);
    out_.ClassRecord(root, SaveDataLayout(), library);
    // The profile becomes object 3 and the quest data object 4; neither is written until the loop
    // below. The lambdas hold references into record, which must last until the queue is empty,
    // and it is by the time Write returns.
    Refer([&record](SaveWriter& w, int32_t id) { w.Profile(id, record.myInfo); });
    Refer([&record](SaveWriter& w, int32_t id) { w.Quests(id, record.data); });
    while (!pending_.empty()) {
      // The entry is moved out and removed before it runs, because writing it can append further
      // entries to the same queue. Taking from the front and adding at the back keeps the order in
      // which the references were made.
      auto [id, write] = std::move(pending_.front());
      pending_.pop_front();
      write(*this, id);
    }
    out_.End();
    return out_.Take();
  }

 private:
  using Later = std::function<void(SaveWriter&, int32_t)>;

  int32_t NewId() { return nextId_++; }

  // Call this at the point where the member's value belongs, since the reference goes out at once
  // and only the object waits.
  int32_t Refer(Later write) {
    const int32_t id = NewId();
    out_.Reference(id);
    pending_.emplace_back(id, std::move(write));
    return id;
  }

  void Profile(int32_t id, const PlayerDetail& profile) {
    out_.ClassRecord(id, PlayerDetailLayout(), kLibrary);
    out_.String(NewId(), profile.UserName);
    out_.Int64(profile.userChip);
    out_.String(NewId(), profile.profileUrl);
    for (const int32_t* counter : Counters(profile)) out_.Int32(*counter);
  }

  void Quests(int32_t id, const QuestData& data) {
    out_.ClassRecord(id, QuestDataLayout(), kLibrary);
    // The profile's two strings have taken ids 5 and 6 by now, so DailyQuest becomes object 7 and
    // MilestoneQuest object 8.
    for (const auto* list : {&data.DailyQuest, &data.MilestoneQuest})
      Refer([list](SaveWriter& w, int32_t listId) { w.List(listId, *list); });
  }

  void List(int32_t id, const std::vector<QuestVo>& quests) {
    out_.ClassRecord(id, QuestListLayout(), 0);
    if (quests.empty() && sharedEmptyArray_ != 0) {
      // Every empty list shares the runtime's one empty array.
      out_.Reference(sharedEmptyArray_);
    } else {
      const int32_t items =
          Refer([&quests](SaveWriter& w, int32_t arrayId) { w.Items(arrayId, quests); });
      // Ids start at 1, so 0 means that no empty array has been referred to yet. With both lists
      // empty, list 7 queues array 9 and list 8 just refers to 9 again.
      if (quests.empty()) sharedEmptyArray_ = items;
    }
    out_.Int32(static_cast<int32_t>(quests.size()));
    out_.Int32(static_cast<int32_t>(quests.size()));
  }

  void Items(int32_t id, const std::vector<QuestVo>& quests) {
    const int32_t capacity = ListCapacity(quests.size());
    out_.ClassArray(id, capacity, "QuestVo", kLibrary);
    for (const QuestVo& quest : quests)
      Refer([&quest](SaveWriter& w, int32_t questId) { w.Quest(questId, quest); });
    out_.Nulls(capacity - static_cast<int32_t>(quests.size()));
  }

  void Quest(int32_t id, const QuestVo& quest) {
    out_.ClassRecord(id, QuestVoLayout(), kLibrary);
    out_.Int32(quest.id);
    out_.String(NewId(), quest.Name);
    Enum("QuestType", static_cast<int32_t>(quest.questType));
    out_.Int64(quest.Bonus);
    out_.Int64(quest.TargetValue);
    out_.Int64(quest.AchievedValue);
    Enum("GameMode", static_cast<int32_t>(quest.tableType));
    out_.Boolean(quest.isCompleted);
  }

  void Enum(const char* name, int32_t value) {
    // The number still comes from the common counter: after a name with id 12, the quest's two
    // enumerations get -13 and -14.
    out_.ClassRecord(-NewId(), EnumLayout(name), kLibrary);
    out_.Int32(value);
  }

  qm::nrbf::Writer out_;
  int32_t nextId_ = 1;
  int32_t sharedEmptyArray_ = 0;
  std::deque<std::pair<int32_t, Later>> pending_;
};

// --- reading ---------------------------------------------------------------------------------

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unwinds from any depth of the reader to DeserializeObject; as it does not return, callers can
// use a checked value right after it.
[[noreturn]] void Refuse(const std::string& why) {
  throw Refused(why);
}

std::string_view SimpleName(std::string_view assembly) {
  // Details after the first comma do not count, so a library name that differs only there still
  // matches. Without a comma, find gives npos and the whole name is returned.
  return assembly.substr(0, assembly.find(','));
}

class SaveReader {
 public:
  explicit SaveReader(const qm::nrbf::Graph& graph) : graph_(graph) {}

  SAVEDATA Read() {
    SAVEDATA record;
    const qm::nrbf::Object& root = GameClass(graph_.Root(), "SAVEDATA");
    const qm::nrbf::Object* profile = graph_.Deref(Member(root, "myInfo"));
    // A profile is required, while data that leads to no object leaves both quest lists empty.
    if (!profile) Refuse("the record holds no profile");
    record.myInfo = Profile(GameClass(profile, "PlayerDetail"));
    if (const qm::nrbf::Object* data = graph_.Deref(Member(root, "data"))) {
      const qm::nrbf::Object& quests = GameClass(data, "QuestData");
      record.data.DailyQuest = List(Member(quests, "DailyQuest"));
      record.data.MilestoneQuest = List(Member(quests, "MilestoneQuest"));
    }
    return record;
  }

 private:
  const qm::nrbf::Value& Member(const qm::nrbf::Object& object, std::string_view name) {
    const qm::nrbf::Value* value = graph_.Member(object, name);
    if (!value) Refuse("member " + std::string(name) + " is missing");
    return *value;
  }

  // A class of the game's own library with that name.
  const qm::nrbf::Object& GameClass(const qm::nrbf::Object* object, std::string_view name) {
    // A null object fails the same test as a wrong class, so the dereference at the end is reached
    // only with an object. A runtime class, or one from another library, is refused even if its
    // name fits.
    const qm::nrbf::DescribedClass* described = object ? graph_.ClassOf(*object) : nullptr;
    if (!described || described->system || described->layout.name != name ||
        SimpleName(graph_.LibraryName(described->libraryId)) != "Assembly-CSharp")
      Refuse("expected the class " + std::string(name));
    return *object;
  }

  int64_t Integer(const qm::nrbf::Object& object, std::string_view name, PrimitiveType type) {
    const qm::nrbf::Value& value = Member(object, name);
    // The stored type must match exactly: an Int64 where an Int32 is expected is refused, so the
    // casts to int32_t in the callers cut nothing off.
    if (value.kind != qm::nrbf::Value::Kind::Primitive || value.primitive != type)
      Refuse("member " + std::string(name) + " has the wrong type");
    return static_cast<int64_t>(value.bits);
  }

  std::string Text(const qm::nrbf::Object& object, std::string_view name) {
    const qm::nrbf::Value& value = Member(object, name);
    // A null string comes back as an empty one, so the two cannot be told apart afterwards.
    if (value.kind == qm::nrbf::Value::Kind::Null) return {};
    const qm::nrbf::Object* text = graph_.Deref(value);
    if (!text || text->kind != qm::nrbf::Object::Kind::String)
      Refuse("member " + std::string(name) + " is not a string");
    return text->text;
  }

  int32_t EnumValue(const qm::nrbf::Object& object, std::string_view name, const char* type,
                    int32_t highest) {
    const qm::nrbf::Object& boxed = GameClass(graph_.Deref(Member(object, name)), type);
    const auto value = static_cast<int32_t>(Integer(boxed, "value__", PrimitiveType::Int32));
    // highest itself is allowed. One value above it refuses the whole save, so the bounds passed
    // in Quest have to move when a higher enumerator is to be read.
    if (value < 0 || value > highest) Refuse("member " + std::string(name) + " is out of range");
    return value;
  }

  PlayerDetail Profile(const qm::nrbf::Object& object) {
    PlayerDetail profile;
    profile.UserName = Text(object, "UserName");
    profile.userChip = Integer(object, "userChip", PrimitiveType::Int64);
    profile.profileUrl = Text(object, "profileUrl");
    auto counters = Counters(profile);
    for (size_t i = 0; i < kCounters.size(); ++i)
      *counters[i] = static_cast<int32_t>(Integer(object, kCounters[i], PrimitiveType::Int32));
    return profile;
  }

  std::vector<QuestVo> List(const qm::nrbf::Value& value) {
    if (value.kind == qm::nrbf::Value::Kind::Null) return {};
    const qm::nrbf::Object* list = graph_.Deref(value);
    const qm::nrbf::DescribedClass* described = list ? graph_.ClassOf(*list) : nullptr;
    if (!described || !described->system || described->layout.name != kQuestList)
      Refuse("expected a list of quests");
    const int64_t size = Integer(*list, "_size", PrimitiveType::Int32);
    std::vector<QuestVo> quests;
    const qm::nrbf::Value& itemsValue = Member(*list, "_items");
    if (itemsValue.kind == qm::nrbf::Value::Kind::Null) {
      if (size != 0) Refuse("a list without storage claims items");
      return quests;
    }
    const qm::nrbf::Object* items = graph_.Deref(itemsValue);
    if (!items || items->kind != qm::nrbf::Object::Kind::Array ||
        items->itemType.binary != qm::nrbf::BinaryType::Class ||
        items->itemType.className != "QuestVo")
      Refuse("a list's storage is not an array of quests");
    const auto slots = graph_.ValuesOf(*items);
    // Checked before the size is used to reserve and index. Five quests in eight slots pass, and
    // the loop reads the first five, leaving the spare slots alone.
    if (size < 0 || size > static_cast<int64_t>(slots.size()))
      Refuse("a list's size does not fit its storage");
    quests.reserve(static_cast<size_t>(size));
    for (int64_t i = 0; i < size; ++i)
      quests.push_back(Quest(GameClass(graph_.Deref(slots[static_cast<size_t>(i)]), "QuestVo")));
    return quests;
  }

  QuestVo Quest(const qm::nrbf::Object& object) {
    QuestVo quest;
    quest.id = static_cast<int32_t>(Integer(object, "id", PrimitiveType::Int32));
    quest.Name = Text(object, "Name");
    quest.questType = static_cast<QuestType>(
        EnumValue(object, "questType", "QuestType", static_cast<int32_t>(QuestType::HiloWon)));
    quest.Bonus = Integer(object, "Bonus", PrimitiveType::Int64);
    quest.TargetValue = Integer(object, "TargetValue", PrimitiveType::Int64);
    quest.AchievedValue = Integer(object, "AchievedValue", PrimitiveType::Int64);
    quest.tableType = static_cast<GameMode>(
        EnumValue(object, "tableType", "GameMode", static_cast<int32_t>(GameMode::hazari)));
    quest.isCompleted = Integer(object, "isCompleted", PrimitiveType::Boolean) != 0;
    return quest;
  }

  const qm::nrbf::Graph& graph_;
};

}  // namespace

std::vector<uint8_t> SerializeObject(const SAVEDATA& record) {
  // Each record needs a fresh writer, since the ids, the queue and the shared empty array belong
  // to a single save.
  return SaveWriter().Write(record);
}

bool DeserializeObject(const std::vector<uint8_t>& bytes, SAVEDATA& out, std::string& error) {
  qm::nrbf::Graph graph;
  if (!qm::nrbf::Parse(bytes.data(), bytes.size(), graph, error)) return false;
  try {
    // Read builds a complete record before out is assigned, so a refused save leaves out as it
    // was.
    out = SaveReader(graph).Read();
    return true;
  } catch (const Refused& refused) {
    error = refused.what();
    return false;
  }
}

}  // namespace SaveGameCodec
