#include "engine/driver/Driver.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "engine/backend/PointerFeed.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonNesting.h"
#include "engine/driver/CallRegistry.h"
#include "engine/driver/StateRegistry.h"
#include "engine/input/KeyInput.h"
#include "engine/resources/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"

namespace qm {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Bounds on what one command may ask for, so that no line can hold the app for long.
constexpr double kMaxSeconds = 3600;
constexpr int kMaxDragSteps = 1000;
// The clock moves by at most about a century at a time.
constexpr double kMaxClockStep = 100.0 * 366 * 24 * 3600;
// An error quotes at most this much of the input it refuses.
constexpr size_t kMaxErrorLength = 200;

Json Fail(const std::string& error) {
  if (error.size() <= kMaxErrorLength) return {{"ok", false}, {"error", error}};
  return {{"ok", false}, {"error", error.substr(0, kMaxErrorLength) + "..."}};
}

// A number field within [low, high], or `fallback` when absent; throws with a clear text
// otherwise.
double NumberField(const Json& cmd, const char* key, double fallback, double low, double high) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low ||
      it->get<double>() > high) {
    throw std::invalid_argument(std::string(key) + " must be a number from " +
                                std::to_string(static_cast<long>(low)) + " to " +
                                std::to_string(static_cast<long>(high)));
  }
  return it->get<double>();
}

const std::string& TextField(const Json& cmd, const char* key) {
  const Json& value = cmd.at(key);
  if (!value.is_string()) throw std::invalid_argument(std::string(key) + " must be text");
  return value.get_ref<const std::string&>();
}

// Top-level objects in hit order: the kept objects (drawn last) first, later siblings first.
std::vector<Node*> TopLevelTopmostFirst() {
  std::vector<Node*> tops;
  World& world = World::Current();
  for (Node* root : {&world.persistentRoot(), &world.sceneRoot()}) {
    const auto& kids = root->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) tops.push_back(it->get());
  }
  return tops;
}

Node* FirstActive(Node& node, const std::function<bool(const Node&)>& match) {
  if (!node.activeSelf() || node.destroyPending()) return nullptr;
  if (match(node)) return &node;
  for (const auto& child : node.children())
    if (Node* hit = FirstActive(*child, match)) return hit;
  return nullptr;
}

Node* FindFirst(const std::function<bool(const Node&)>& match) {
  for (Node* top : TopLevelTopmostFirst())
    if (Node* hit = FirstActive(*top, match)) return hit;
  return nullptr;
}

bool AnyComponentMatches(const Node& node, const std::string& key, const std::string& value) {
  for (const auto& c : node.components())
    if (c->MatchesAddress(key, value)) return true;
  return false;
}

Node* FindByPath(const std::string& path) {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Node* top : TopLevelTopmostFirst()) {
    if (top->name() != head || !top->activeSelf()) continue;
    if (slash == std::string::npos) return top;
    if (Node* hit = top->Find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

Json VecJson(Vec2 v) {
  return Json::array({std::round(v.x * 10) / 10, std::round(v.y * 10) / 10});
}

}  // namespace

Node* ResolveAddress(const Json& cmd, std::string& error) {
  Node* node = nullptr;
  std::string what;
  if (cmd.contains("path")) {
    what = "path " + TextField(cmd, "path");
    node = FindByPath(TextField(cmd, "path"));
  } else if (cmd.contains("name")) {
    std::string name = TextField(cmd, "name");
    what = "name " + name;
    node = FindFirst([&](const Node& n) { return n.name() == name; });
  } else {
    for (const char* key : {"command", "card"}) {
      if (!cmd.contains(key)) continue;
      std::string value = TextField(cmd, key);
      what = std::string(key) + " " + value;
      node = FindFirst([&](const Node& n) { return AnyComponentMatches(n, key, value); });
      break;
    }
  }
  if (what.empty()) {
    error = "no address: give name, path, command or card";
  } else if (!node) {
    error = "nothing active at " + what;
  }
  return node;
}

Json DescribeNode(const Node& node) {
  Json out = {{"name", node.name()},
              {"active", node.activeInHierarchy()},
              {"position", VecJson(node.worldPosition())},
              {"scale", VecJson(node.worldScale())}};
  for (const auto& c : node.components()) c->Describe(out);
  return out;
}

namespace {

Json TreeOf(const Node& node) {
  Json out = {{"name", node.name()}, {"active", node.activeSelf()}};
  Json described = Json::object();
  for (const auto& c : node.components()) c->Describe(described);
  if (described.contains("text")) out["text"] = described["text"];
  if (!node.children().empty()) {
    Json kids = Json::array();
    for (const auto& child : node.children())
      if (!child->destroyPending()) kids.push_back(TreeOf(*child));
    out["children"] = std::move(kids);
  }
  return out;
}

}  // namespace

Json DescribeTree() {
  World& world = World::Current();
  return {{"scene", world.sceneName()},
          {"root", TreeOf(world.sceneRoot())},
          {"kept", TreeOf(world.persistentRoot())}};
}

Json StateValue(const std::string& dottedPath) {
  return StateRegistry::Instance().Value(dottedPath);
}

void Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    out << Answer(line) << '\n';
    // While the next command is already here, its answer goes out with this one: a script that
    // sends several lines before it reads costs one write. Every answer was settled.
    if (in.rdbuf()->in_avail() <= 0) out.flush();
  }
  out.flush();
}

std::string Driver::Answer(const std::string& line) {
  Json answer = Execute(line);
  host_.Settle();
  // A screen ended the app (the player agreed to close it).
  if (TakeAppQuitRequest() && !quit_) {
    host_.Quit();
    quit_ = true;
  }
  // Text from the store or a scene need not be valid UTF-8; it is answered, not fatal.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Driver::Execute(const std::string& line) {
  // Copying or printing a value walks it recursively: a line nested without end would overflow
  // the stack before any command ran.
  if (NestsDeeperThan(line, kMostNesting))
    return Fail("nested deeper than " + std::to_string(kMostNesting) + " levels");
  Json cmd = Json::parse(line, nullptr, false);
  if (cmd.is_discarded() || !cmd.is_object()) return Fail("not a JSON object");
  if (!cmd.contains("op") || !cmd["op"].is_string()) return Fail("missing \"op\"");
  try {
    return Dispatch(cmd["op"].get<std::string>(), cmd);
  } catch (const AssetError&) {
    throw;  // a damaged shipped file ends the app, whoever met it
  } catch (const std::exception& e) {
    return Fail(e.what());
  } catch (...) {
    return Fail("the command failed");
  }
}

Json Driver::Dispatch(const std::string& op, const Json& cmd) {
  if (op == "wait") return Wait(cmd);
  if (op == "until") return Until(cmd);
  if (op == "press") return Press(cmd);
  if (op == "drag") return Drag(cmd);
  if (op == "type") return TypeText(cmd);
  if (op == "set") return SetValue(cmd);
  if (op == "find") return Find(cmd);
  if (op == "tree") return {{"ok", true}, {"tree", DescribeTree()}};
  if (op == "state") return State(cmd);
  if (op == "call") return Call(cmd);
  if (op == "screenshot") return Screenshot(cmd);
  if (op == "key") return Key(cmd);
  if (op == "drop") return Drop(cmd);
  if (op == "text") return KeyboardText(cmd);
  if (op == "close") return CloseWindow();
  if (op == "clock") return SetClock(cmd);
  if (op == "pause") {
    host_.Pause();
    return {{"ok", true}};
  }
  if (op == "resume") {
    host_.Resume();
    return {{"ok", true}};
  }
  if (op == "quit") {
    host_.Quit();
    quit_ = true;
    return {{"ok", true}};
  }
  if (op == "restart") {
    host_.Restart();
    return {{"ok", true}};
  }
  return Fail("unknown op: " + op);
}

// "set" moves the app's clock to a local date and time, "advance" moves it on by seconds (both
// may be given; set first); the clock keeps running from there. Answers the time it now reads.
Json Driver::SetClock(const Json& cmd) {
  if (cmd.contains("set")) {
    const auto when =
        cmd["set"].is_string() ? Clock::ParseIso(cmd["set"].get<std::string>()) : std::nullopt;
    if (!when) return Fail("\"set\" must be a local date and time such as 2027-01-02T00:01:00");
    Clock::Set(*when);
  }
  const double advance = NumberField(cmd, "advance", 0, -kMaxClockStep, kMaxClockStep);
  Clock::Advance(std::chrono::seconds(std::llround(advance)));
  return {{"ok", true}, {"now", Clock::FormatIso(Clock::NowLocal())}};
}

void Driver::StepSeconds(double seconds) {
  // Nothing looks at the world until the wait is over, so quiet frames may be passed over.
  const long frames = std::lround(seconds / kFrameSeconds);
  for (long done = 0; done < frames;) done += host_.Advance(frames - done);
}

Json Driver::Wait(const Json& cmd) {
  StepSeconds(NumberField(cmd, "seconds", 0.0, 0, kMaxSeconds));
  return {{"ok", true}, {"time", host_.gameTime()}};
}

// The whole state, or with "sections" only the sections named (those with nothing to show are
// left out, as in the whole state).
Json Driver::State(const Json& cmd) {
  const StateRegistry& registry = StateRegistry::Instance();
  if (!cmd.contains("sections")) return {{"ok", true}, {"state", registry.Snapshot()}};
  const Json& names = cmd["sections"];
  if (!names.is_array()) throw std::invalid_argument("sections must be a list of section names");
  Json state = Json::object();
  for (const Json& name : names) {
    if (!name.is_string()) throw std::invalid_argument("sections must be a list of section names");
    const std::string& key = name.get_ref<const std::string&>();
    if (!registry.Has(key)) throw std::invalid_argument("no state section \"" + key + "\"");
    Json section = registry.Section(key);
    if (!section.is_null()) state[key] = std::move(section);
  }
  return {{"ok", true}, {"state", std::move(state)}};
}

Json Driver::Until(const Json& cmd) {
  double timeout = NumberField(cmd, "timeout", 10.0, 0, kMaxSeconds);
  long frames = std::lround(timeout / kFrameSeconds);
  bool byState = cmd.contains("state");
  std::string path = byState ? TextField(cmd, "state") : "";
  auto holds = [&]() {
    if (!byState) {
      std::string ignored;
      return ResolveAddress(cmd, ignored) != nullptr;
    }
    Json value = StateValue(path);
    return cmd.contains("equals") ? value == cmd["equals"] : !value.is_null();
  };
  for (long i = 0; i <= frames; ++i) {
    if (holds()) return {{"ok", true}, {"time", host_.gameTime()}};
    if (i < frames) host_.StepFrame();
  }
  Json fail = Fail("timeout after " + std::to_string(timeout) + " s");
  if (byState) fail["value"] = StateValue(path);
  return fail;
}

Json Driver::Press(const Json& cmd) {
  std::string error;
  Node* target = ResolveAddress(cmd, error);
  if (!target) return Fail(error);
  Vec2 at = target->worldPosition();
  std::string downName;
  if (Node* down = host_.PointerDown(at)) downName = down->name();
  host_.StepFrame();
  // The target and whatever took the release may be gone once the next frame has run (a press
  // can load a scene), so the answer is settled before it.
  target = ResolveAddress(cmd, error);
  Node* up = host_.PointerUp(at);
  Json answer;
  if (!up && downName.empty()) {
    answer = Fail("nothing took the press (input off, hidden or covered)");
  } else if (up && target && up != target && !target->IsDescendantOf(*up) &&
             !up->IsDescendantOf(*target)) {
    answer = Fail("the press went to " + up->name() + ", which covers " + target->name());
  } else {
    answer = {{"ok", true}, {"took", up ? up->name() : downName}};
  }
  host_.StepFrame();
  return answer;
}

namespace {

// A drag's [x, y] in canvas points, or a clear error naming its field.
Vec2 DragPoint(const Json& point, const char* key) {
  auto coordinate = [&](size_t i) {
    if (!point.is_array() || point.size() != 2 || !point[i].is_number() ||
        std::abs(point[i].get<double>()) > 1e6)
      throw std::invalid_argument(std::string("drag \"") + key +
                                  "\" must be [x, y] in canvas points");
    return point[i].get<float>();
  };
  return {coordinate(0), coordinate(1)};
}

}  // namespace

Json Driver::Drag(const Json& cmd) {
  const int steps = static_cast<int>(NumberField(cmd, "steps", 10, 1, kMaxDragSteps));
  std::string error;
  Node* source = ResolveAddress(cmd, error);
  if (!source) return Fail(error);
  if (!cmd.contains("to")) return Fail("drag needs \"to\"");
  Vec2 to;
  if (cmd["to"].is_array()) {
    to = DragPoint(cmd["to"], "to");
  } else if (!cmd["to"].is_object()) {
    return Fail("drag \"to\" must be an address or [x, y]");
  } else {
    Node* dest = ResolveAddress(cmd["to"], error);
    if (!dest) return Fail("drag target: " + error);
    to = dest->worldPosition();
  }
  Vec2 from = source->worldPosition();
  // "at": where on the source to take hold, from its centre (cards fanned over each other show
  // only an edge).
  if (cmd.contains("at")) from = from + DragPoint(cmd["at"], "at");
  Node* down = host_.PointerDown(from);
  std::string took = down ? down->name() : "";
  host_.StepFrame();
  for (int i = 1; i <= steps; ++i) {
    host_.PointerMove(Lerp(from, to, static_cast<float>(i) / steps));
    host_.StepFrame();
  }
  host_.PointerUp(to);
  host_.StepFrame();
  if (took.empty()) return Fail("nothing took the drag (input off, hidden or covered)");
  return {{"ok", true}, {"took", took}};
}

namespace {

Json ApplyInput(const Json& cmd, const std::string& op, const Json& value) {
  std::string error;
  Node* node = ResolveAddress(cmd, error);
  if (!node) return Fail(error);
  for (const auto& c : node->components())
    if (c->ApplyDriverInput(op, value)) return {{"ok", true}, {"node", DescribeNode(*node)}};
  return Fail(node->name() + " takes no " + op);
}

}  // namespace

Json Driver::TypeText(const Json& cmd) {
  if (!cmd.contains("text") || !cmd["text"].is_string()) return Fail("type needs \"text\"");
  return ApplyInput(cmd, "type", cmd["text"]);
}

Json Driver::SetValue(const Json& cmd) {
  if (!cmd.contains("value")) return Fail("set needs \"value\"");
  return ApplyInput(cmd, "set", cmd["value"]);
}

Json Driver::Find(const Json& cmd) {
  std::string error;
  Node* node = ResolveAddress(cmd, error);
  if (!node) return {{"ok", true}, {"exists", false}, {"reason", error}};
  Json out = DescribeNode(*node);
  out["ok"] = true;
  out["exists"] = true;
  return out;
}

Json Driver::Call(const Json& cmd) {
  if (!cmd.contains("fn") || !cmd["fn"].is_string()) return Fail("call needs \"fn\"");
  Json args = cmd.value("args", Json::array());
  if (!args.is_array()) return Fail("call \"args\" must be an array");
  return {{"ok", true}, {"result", CallRegistry::Instance().Call(cmd["fn"], args)}};
}

Json Driver::Screenshot(const Json& cmd) {
  if (!cmd.contains("file") || !cmd["file"].is_string()) return Fail("screenshot needs \"file\"");
  std::string error;
  if (!host_.Screenshot(cmd["file"], error)) return Fail(error);
  return {{"ok", true}, {"file", cmd["file"]}};
}

// A key goes to the screen on top, then a frame runs. Nothing taking it is no fault: the
// back key on a screen without a back action does nothing, as on a phone.
Json Driver::Key(const Json& cmd) {
  if (!cmd.contains("key") || !cmd["key"].is_string()) return Fail("key needs \"key\"");
  const std::string key = cmd["key"];
  if (!IsKnownKey(key)) return Fail("unknown key: " + key);
  Node* took = FeedKeyPress(key);
  Json answer = {{"ok", true}, {"took", took ? Json(took->name()) : Json()}};
  host_.StepFrame();
  return answer;
}

// The window's close button: a screen may ask first (it answers as `took`), else the app quits.
Json Driver::CloseWindow() {
  Node* took = FeedCloseRequest();
  if (!took) {
    host_.Quit();
    quit_ = true;
    return {{"ok", true}, {"took", nullptr}};
  }
  Json answer = {{"ok", true}, {"took", took->name()}};
  host_.StepFrame();
  return answer;
}

// Text typed on the keyboard, into the text field being edited (as the window sends it).
Json Driver::KeyboardText(const Json& cmd) {
  if (!cmd.contains("text") || !cmd["text"].is_string()) return Fail("text needs \"text\"");
  InputField* field = InputField::Focused();
  if (!field) return Fail("no text field is being edited");
  InputField::SendText(cmd["text"].get<std::string>());
  Json answer = {{"ok", true}, {"node", DescribeNode(field->node())}};
  host_.StepFrame();
  return answer;
}

// A file dropped on the window, as the desktop sends it.
Json Driver::Drop(const Json& cmd) {
  if (!cmd.contains("file") || !cmd["file"].is_string()) return Fail("drop needs \"file\"");
  Node* took = FeedFileDrop(cmd["file"].get<std::string>());
  Json answer = {{"ok", true}, {"took", took ? Json(took->name()) : Json()}};
  host_.StepFrame();
  return answer;
}

}  // namespace qm
