/*
 * Fills three registries at start-up: component types by name, calls that take a JSON argument
 * array, and state readers that give JSON. The calls registered here check their arguments through
 * Arg, IntArg and TextArg and refuse bad ones by throwing std::invalid_argument, while a reader
 * that finds no game state gives null. The lambdas capture nothing and look up GS::Inst, the world
 * or the preloader when they run, so registering needs none of them to exist yet.
 */
#include "core/CoreRegistration.h"

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/cards/Deck.h"
#include "core/options/PlayOptions.h"
#include "core/scene/Preloader.h"
#include "core/scene/SplashUI.h"
#include "core/state/GS.h"
#include "core/state/StoredRecords.h"
#include "engine/driver/CallRegistry.h"
#include "engine/driver/StateRegistry.h"
#include "engine/input/KeyFocus.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ToastHelper.h"

namespace {

using qm::Json;

// The result refers into args and is valid only as long as args is. Arguments that are not an
// array at all are reported as a missing argument too.
const Json& Arg(const Json& args, size_t index, const char* what) {
  if (!args.is_array() || args.size() <= index)
    throw std::invalid_argument(std::string("missing argument: ") + what);
  return args[index];
}

// Both bounds are inclusive, and left out they admit the whole int64_t range. Callers that narrow
// the result pass bounds that fit the smaller type.
int64_t IntArg(const Json& args, size_t index, const char* what,
               int64_t low = std::numeric_limits<int64_t>::min(),
               int64_t high = std::numeric_limits<int64_t>::max()) {
  const Json& value = Arg(args, index, what);
  // A whole number beyond int64_t parses as unsigned or as a float; neither is taken.
  const bool whole =
      value.is_number_integer() &&
      (!value.is_number_unsigned() || value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX));
  // The order matters: the value is read as int64_t only once whole has shown that it fits, so
  // 9223372036854775808 is refused here instead of wrapping to a negative number that could pass a
  // range check.
  if (!whole || value.get<int64_t>() < low || value.get<int64_t>() > high) {
    throw std::invalid_argument(std::string(what) + " must be a whole number from " +
                                std::to_string(low) + " to " + std::to_string(high));
  }
  return value.get<int64_t>();
}

// Returns the string held inside args without a copy, so it must not outlive args.
const std::string& TextArg(const Json& args, size_t index, const char* what) {
  const Json& value = Arg(args, index, what);
  if (!value.is_string()) throw std::invalid_argument(std::string(what) + " must be text");
  return value.get_ref<const std::string&>();
}

// Bounds the work and the size of the reply one GS.AddCurve call can ask for, and keeps the count
// within int for the cast there.
constexpr int64_t kMaxCurveSegments = 10000;
constexpr int64_t kMaxTargetPoints = 100000;

// For calls that cannot work without the game state: its absence becomes an ordinary argument
// error instead of a null dereference. The state readers test GS::Inst themselves, because for
// them absence is an answer.
GS& LiveGS() {
  if (!GS::Inst) throw std::invalid_argument("the game state does not exist yet");
  return *GS::Inst;
}

void RegisterCalls() {
  auto& calls = qm::CallRegistry::Instance();
  // [n] -> "1,234"
  calls.Register("GS.FormatNumber",
                 [](const Json& a) { return GS::FormatNumber(IntArg(a, 0, "n")); });
  // ["RRGGBBAA"] -> [r, g, b, a]
  calls.Register("GS.HexToColor", [](const Json& a) {
    qm::Color c = GS::HexToColor(TextArg(a, 0, "hex"));
    return Json::array({c.r, c.g, c.b, c.a});
  });
  // [[[x,y] x4], segments] -> [[x,y]...]
  calls.Register("GS.AddCurve", [](const Json& a) {
    std::vector<qm::Vec2> points;
    const Json& given = Arg(a, 0, "points");
    if (!given.is_array()) throw std::invalid_argument("points must be an array of [x, y]");
    for (const auto& p : given) {
      // The size and both kinds are checked before p[0] and p[1] are converted, so [1], [1, 2, 3]
      // and ["1", 2] all get the same message.
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw std::invalid_argument("points must be an array of [x, y]");
      points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    const auto segments = IntArg(a, 1, "segmentsCount", 0, kMaxCurveSegments);
    // Made an array from the start, so that a curve without points answers [] and not null.
    Json out = Json::array();
    for (auto p : GS::AddCurve(points, static_cast<int>(segments))) out.push_back({p.x, p.y});
    return out;
  });
  // [wins, plays] -> "42"; with no arguments, the live profile's value
  calls.Register("PlayerDetail.getWinPercentage", [](const Json& a) -> Json {
    // Only an empty argument list means the live profile; [5] is not a shorthand for it and fails
    // on the missing plays.
    if (a.empty()) return LiveGS().myProfile.getWinPercentage();
    // The upper bound INT32_MAX makes both narrowing casts lossless, and the lower bound 0 keeps
    // negative counts out.
    return PlayerDetail::Percentage(static_cast<int32_t>(IntArg(a, 0, "wins", 0, INT32_MAX)),
                                    static_cast<int32_t>(IntArg(a, 1, "plays", 0, INT32_MAX)));
  });
  // [mode name, totalPlayer, boot_amount, betPoint] -> {"scene": name}; opens the table.
  calls.Register("GS.LoadPlayScene", [](const Json& a) -> Json {
    GS& gs = LiveGS();
    GameMode mode;
    if (!ParseGameMode(TextArg(a, 0, "_gameMode"), mode))
      throw std::invalid_argument("unknown game mode");
    int64_t players = IntArg(a, 1, "totalPlayer");
    // The conditional covers the whole "2 or 3" test: Hazari passes with 4 players only, any other
    // mode with 2 or 3. This check also makes the int32_t cast below lossless.
    bool valid = mode == GameMode::hazari ? players == 4 : players == 2 || players == 3;
    if (!valid) throw std::invalid_argument("a Gin table seats 2 or 3, Hazari 4");
    gs._gameMode = mode;
    gs.totalPlayer = static_cast<int32_t>(players);
    // The last entry of bootAmounts is the highest boot accepted, so the list must not be empty
    // here.
    gs.boot_amount = IntArg(a, 2, "boot_amount", 1, gs.bootAmounts.back());
    // betPoint may be left out: three arguments give 0, and a fourth must lie between 0 and
    // kMaxTargetPoints.
    gs.betPoint = a.size() > 3 ? IntArg(a, 3, "betPoint", 0, kMaxTargetPoints) : 0;
    // LoadPlayScene takes no arguments and works from the fields set above, so they must be filled
    // in first. On success the reply is {"seated": n}, where n is the size of roboDetails after
    // the call.
    if (!gs.LoadPlayScene())
      throw std::invalid_argument("too few robots can pay boot " + std::to_string(gs.boot_amount));
    return {{"seated", gs.roboDetails.size()}};
  });
}

void RegisterState() {
  auto& state = qm::StateRegistry::Instance();
  // With the game clock, so a client can see the speed at work: its scale and the frame count.
  state.Register("options", []() -> Json {
    Json options = PlayOptions::Current().Describe();
    options["timeScale"] = qm::Time::timeScale();
    // The frame count is read only while a world exists; before that the reply says 0, so the key
    // is present either way.
    options["frame"] = qm::World::Exists() ? qm::Time::frameCount() : 0;
    return options;
  });
  state.Register("GS", []() -> Json { return GS::Inst ? GS::Inst->DescribeState() : Json(); });
  state.Register("myProfile", []() -> Json {
    if (!GS::Inst) return nullptr;
    // The profile's own JSON conversion makes the object, and the two computed values are then
    // added under the names of their methods.
    Json profile = GS::Inst->myProfile;
    profile["totalPlay"] = GS::Inst->myProfile.totalPlay();
    profile["getWinPercentage"] = GS::Inst->myProfile.getWinPercentage();
    return profile;
  });
  state.Register("roster",
                 []() -> Json { return GS::Inst ? Json(GS::Inst->ROBODetails) : Json(); });
  state.Register("scene", []() -> Json {
    return qm::World::Exists() ? Json(qm::World::Current().sceneName()) : Json();
  });
  state.Register("sceneLoad", []() -> Json {
    if (!qm::World::Exists()) return nullptr;
    return {{"count", qm::World::sceneLoadCount()}, {"name", qm::World::Current().sceneName()}};
  });
  state.Register("keyFocus", []() -> Json {
    qm::Node* focused = qm::keyfocus::Focused();
    if (!focused) return nullptr;
    // Focus can rest on a node without a Button; its command is then reported as empty text.
    auto* button = focused->GetComponent<qm::Button>();
    return {{"name", focused->name()}, {"command", button ? button->command : ""}};
  });
  state.Register("toasts", []() -> Json { return ToastHelper::Recent(); });
  state.Register("store", []() -> Json {
    const qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
    return {{"writeTrouble", prefs.writeTrouble()},
            {"everWritable", prefs.everWritable()},
            {"keepsTrying", prefs.keepsTrying()}};
  });
  state.Register("log", []() -> Json {
    auto lines = qm::Log::Recent();
    // Keeps the last 40 lines at most: of 100 lines it returns those from index 60 on, of 12 all
    // of them. Without the min, a short log would put the start of the range before its first
    // line.
    size_t keep = std::min<size_t>(lines.size(), 40);
    return std::vector<std::string>(lines.end() - keep, lines.end());
  });
  state.Register("preloader",
                 []() -> Json { return Preloader::Inst ? Json(Preloader::Inst->isOn()) : Json(); });
}

}  // namespace

void RegisterCore() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<GS>("GS");
  components.Register<SplashUI>("SplashUI");
  components.Register<Preloader>("Preloader");
  RegisterCardCalls();
  RegisterCalls();
  RegisterState();
}
