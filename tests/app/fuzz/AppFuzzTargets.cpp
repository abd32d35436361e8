#include "AppFuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "app/AppSession.h"
#include "app/HeadlessHost.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"
#include "engine/driver/Driver.h"
#include "engine/resources/ImageCheck.h"
#include "engine/resources/ImageIO.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "support/QuietApp.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

bool FitsAName(const std::string& name) {
  return name == limits::FitName(name);
}

void RequireSoundRoster(const ROBODetail& roster) {
  for (const auto& robot : roster.RoboPlayerDetails) {
    Require(robot != nullptr, "no robot entry is null");
    Require(limits::IsChipAmount(robot->chip), "robot chips are in range");
    Require(FitsAName(robot->username), "robot names are fitted");
  }
}

// The data folder of the targets' app, empty until one sets it up.
std::filesystem::path scratchFolder;

// A quiet app around a scratch data folder: the shipped assets, silent sound, no network.
void SetUpApp() {
  if (!scratchFolder.empty()) return;
  scratchFolder = std::filesystem::temp_directory_path() /
                  ("qm-fuzz-" + std::to_string(static_cast<long>(getpid())));
  qm::Paths::Init(scratchFolder.string());
  testsupport::PrepareQuietApp();
}

// Keeps the app alive across lines that would end it and keeps each input short: frames beyond
// a budget are not run, and a screenshot goes to one scratch file whatever name it was given.
class FuzzHost : public qm::DriverHost {
 public:
  explicit FuzzHost(AppSession& session) : inner_(session) {}
  void NewInput() { framesLeft_ = 600; }
  void StepFrame() override {
    if (framesLeft_-- > 0) inner_.StepFrame();
  }
  double gameTime() const override { return inner_.gameTime(); }
  qm::Node* PointerDown(qm::Vec2 at) override { return inner_.PointerDown(at); }
  qm::Node* PointerMove(qm::Vec2 at) override { return inner_.PointerMove(at); }
  qm::Node* PointerUp(qm::Vec2 at) override { return inner_.PointerUp(at); }
  bool Screenshot(const std::string&, std::string& error) override {
    return inner_.Screenshot(qm::Paths::Join(qm::Paths::DataDir(), "fuzz-shot.png"), error);
  }
  void Pause() override { inner_.Pause(); }
  void Resume() override { inner_.Resume(); }
  void Quit() override { inner_.Restart(); }
  void Restart() override { inner_.Restart(); }
  void Settle() override { inner_.Settle(); }

 private:
  HeadlessHost inner_;
  long framesLeft_ = 0;
};

}  // namespace

void FuzzStoredRecords(const uint8_t* data, size_t size) {
  const std::string text(Text(data, size));
  if (auto roster = RosterFromJson(text)) {
    RequireSoundRoster(*roster);
    auto again = RosterFromJson(RosterToJson(*roster));
    Require(again && RosterToJson(*again) == RosterToJson(*roster), "a roster reads back the same");
  }
  PlayerDetail profile;
  if (qm::FromJsonText(text, profile)) {
    FitProfile(profile);
    Require(FitsAName(profile.UserName) && limits::IsChipAmount(profile.userChip),
            "a fitted profile keeps its bounds");
    (void)profile.getWinPercentage();
    (void)profile.getWinHazariPercentage();
  }
  QuestData quests;
  if (qm::FromJsonText(text, quests)) {
    QuestData again;
    Require(qm::FromJsonText(qm::ToJsonText(quests), again) &&
                qm::ToJsonText(again) == qm::ToJsonText(quests),
            "quests read back the same");
  }
}

// The input is a list of "key=value" lines; a value starting with '#' is stored as an int.
void FuzzStoreValues(const uint8_t* data, size_t size) {
  SetUpApp();
  auto& prefs = qm::PlayerPrefs::Instance();
  prefs.Close();
  std::string_view rest = Text(data, size);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    if (!value.empty() && value[0] == '#') {
      prefs.SetInt(key, std::atoi(value.c_str() + 1));
    } else {
      prefs.SetString(key, value);
    }
  }
  {
    qm::World world;
    world.sceneRoot().CreateChild("GS").AddComponent<GS>();
    world.Step(1.f / 60);
    GS& gs = *GS::Inst;
    Require(FitsAName(gs.myProfile.UserName), "the user's name is fitted");
    Require(limits::IsChipAmount(gs.myProfile.userChip), "the user's chips are in range");
    RequireSoundRoster(gs.ROBODetails);
    (void)gs.DescribeState().dump(-1, ' ', false, qm::Json::error_handler_t::replace);
  }
  prefs.Close();
}

void FuzzTemplate(const uint8_t* data, size_t size) {
  SetUpApp();
  const qm::Json description = qm::Json::parse(Text(data, size), nullptr, false, true);
  if (description.is_discarded()) return;
  qm::World world;
  try {
    qm::Templates::InstantiateJson(description, world.sceneRoot(), "<fuzz>");
    for (int frame = 0; frame < 3; ++frame) world.Step(1.f / 60);
  } catch (const qm::TemplateError&) {
    // Refused with its reason: what a damaged file should get.
  } catch (const std::exception&) {
    // A component refusing its configuration the same way.
  }
}

void FuzzPicture(const uint8_t* data, size_t size) {
  std::string error;
  qm::PicturePtr picture = qm::DecodeImage(std::span(data, size), "fuzz", &error);
  Require(picture ? error.empty() : !error.empty(), "a refusal carries its reason");
  if (!picture) return;
  Require(picture->width() > 0 && picture->height() > 0, "a decoded picture has pixels");
  Require(int64_t{picture->width()} * picture->height() <= qm::kMaxImagePixels,
          "a decoded picture keeps within the pixel bound");
  Require(picture->pixels().size() == size_t(picture->width()) * size_t(picture->height()),
          "every pixel is there");
}

namespace {

AppOptions DrivenHeadless() {
  AppOptions options;
  options.headless = options.drive = true;
  return options;
}

// A session already running when the host is made (the host steps its World at once).
struct StartedSession : AppSession {
  StartedSession() : AppSession(DrivenHeadless()) { Start(); }
};

// One app run the driver lines go to, made on first use.
struct DriverLinesRun {
  StartedSession session;
  FuzzHost host{session};
  qm::Driver driver{host};
};

// Not freed at exit on purpose: the fuzzer ends with exit(), when other statics the running app
// refers to are already gone. A process that goes on after fuzzing ends it with EndFuzzing.
DriverLinesRun* driverLinesRun = nullptr;

}  // namespace

void FuzzDriverLines(const uint8_t* data, size_t size) {
  SetUpApp();
  if (!driverLinesRun) driverLinesRun = new DriverLinesRun;
  driverLinesRun->host.NewInput();
  std::string_view rest = Text(data, size);
  for (int lines = 0; !rest.empty() && lines < 16; ++lines) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const qm::Json answer = driverLinesRun->driver.Execute(std::string(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    Require(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean(),
            "every line gets an answer with ok");
    Require(answer["ok"] || answer.contains("error"), "a refusal says why");
    (void)answer.dump(-1, ' ', false, qm::Json::error_handler_t::replace);
  }
}

void EndFuzzing() {
  delete driverLinesRun;  // the driver and host first, then the session stops its World
  driverLinesRun = nullptr;
  if (scratchFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
  scratchFolder.clear();
}
