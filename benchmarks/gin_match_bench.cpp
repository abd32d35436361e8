// Whole Gin matches played headless through the automation driver, as a script would play them:
// the lobby, the table selection, the user's turns, every settlement and the result screen. The
// figure that matters is game seconds simulated per wall-clock second (game_s_per_wall_s).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The app built beside this benchmark, or the one QM_MATCH_APP names: one harness can then time
// two builds of the app in one run.
const char* AppBinary() {
  const char* chosen = std::getenv("QM_MATCH_APP");
  return chosen && *chosen ? chosen : QM_APP_BINARY;
}

// The built app under the driver, talked to over its standard input and output.
class DrivenApp {
 public:
  // With askSections the script asks `state` for the sections it plays by, else for all of it.
  DrivenApp(int seed, const std::filesystem::path& dataDir, bool askSections)
      : askSections_(askSections),
        stateCommand_(askSections
                          ? Json{{"op", "state"}, {"sections", {"table", "settlement", "result"}}}
                          : Json{{"op", "state"}}) {
    int toApp[2], fromApp[2];
    if (pipe(toApp) != 0 || pipe(fromApp) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toApp[0], STDIN_FILENO);
      dup2(fromApp[1], STDOUT_FILENO);
      std::freopen("/dev/null", "w", stderr);
      close(toApp[1]);
      close(fromApp[0]);
      const std::string seedText = std::to_string(seed);
      const char* app = AppBinary();
      execl(app, app, "--headless", "--drive", "--seed", seedText.c_str(), "--data-dir",
            dataDir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toApp[0]);
    close(fromApp[1]);
    in_ = fdopen(toApp[1], "w");
    out_ = fdopen(fromApp[0], "r");
  }

  ~DrivenApp() {
    Send({{"op", "quit"}});
    std::fclose(in_);
    std::fclose(out_);
    waitpid(pid_, nullptr, 0);
    std::free(buffer_);
  }

  Json Send(const Json& command) {
    const std::string line = Exchange(command);
    return line.empty() ? Json::object() : Json::parse(line);
  }

  Json Ok(Json command) {
    Json answer = Send(command);
    if (!answer.value("ok", false)) {
      throw std::runtime_error(command.dump() + " failed: " + answer.dump());
    }
    return answer;
  }
  // The parts of the state the script plays by; the rest is skipped while parsing.
  Json State() { return ParseState(Exchange(stateCommand_)); }
  double Wait(double seconds) { return Ok({{"op", "wait"}, {"seconds", seconds}})["time"]; }
  // Some commands, a wait and a look at the state in one exchange: every line goes out before
  // the answers are read, as a script that pipelines its commands sends them.
  Json ActThenState(std::vector<Json> commands, double seconds) {
    commands.push_back({{"op", "wait"}, {"seconds", seconds}});
    for (const Json& command : commands) Write(command, false);
    Write(stateCommand_);
    for (const Json& command : commands) {
      const Json answer = Json::parse(ReadLine());
      if (!answer.value("ok", false)) {
        throw std::runtime_error(command.dump() + " failed: " + answer.dump());
      }
      if (answer.contains("time")) lastTime_ = answer["time"];
    }
    return ParseState(ReadLine());
  }
  double lastTime() const { return lastTime_; }
  void Press(const std::string& key, const std::string& value) {
    Ok({{"op", "press"}, {key, value}});
  }

 private:
  // A batch goes out in one write, as a script that pipelines its commands sends it.
  void Write(const Json& command, bool lastOfBatch = true) {
    const std::string line = command.dump() + "\n";
    std::fputs(line.c_str(), in_);
    if (lastOfBatch) std::fflush(in_);
  }
  std::string ReadLine() {
    const ssize_t length = getline(&buffer_, &capacity_, out_);
    return length > 0 ? std::string(buffer_, static_cast<size_t>(length)) : std::string();
  }
  std::string Exchange(const Json& command) {
    Write(command);
    return ReadLine();
  }
  // The whole state is cut down to the played sections while it is parsed; sections asked for
  // need no cutting.
  Json ParseState(const std::string& line) const {
    Json answer = askSections_ ? Json::parse(line) : Json::parse(line, KeepPlayedSections);
    if (!answer.value("ok", false)) throw std::runtime_error("state failed: " + line);
    return answer["state"];
  }

  static bool KeepPlayedSections(int depth, Json::parse_event_t event, Json& parsed) {
    if (depth != 2 || event != Json::parse_event_t::key) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    return key == "table" || key == "settlement" || key == "result";
  }

  bool askSections_;
  Json stateCommand_;
  double lastTime_ = 0;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

// How often the script looks at the game while it waits for its turn: a player's reaction time.
constexpr double kPollSeconds = 0.5;
// The table takes no touch for this long after a draw or a discard.
constexpr double kInputLockSeconds = 1.3;

void ChooseTable(DrivenApp& app, const std::string& variant, int players) {
  app.Ok({{"op", "until"}, {"state", "dashboard.userChip"}, {"timeout", 20}});
  app.Press("command", "ginrummy");
  app.Wait(0.5);
  app.Press("command", variant);
  app.Press("command", std::to_string(players));
  app.Ok({{"op", "set"}, {"name", "pointSlider"}, {"value", 1}});  // 50 points
  app.Press("command", "play");
  app.Ok({{"op", "until"}, {"state", "table.COUNT"}, {"equals", 1}, {"timeout", 30}});
}

Json Press(const std::string& key, const std::string& value) {
  return {{"op", "press"}, {key, value}};
}

// What the user does when it is their turn: gin or knock when offered, pass while allowed,
// draw, else discard the card a declaration would drop; and how long to let the game run after.
struct Move {
  std::vector<Json> commands;
  double pause = 0;
};

Move UserMove(const Json& table) {
  const Json& buttons = table["buttons"];
  if (buttons["gin"]) return {{Press("command", "gin")}, 0};
  if (buttons["knock"]) return {{Press("command", "knock")}, 0};
  if (buttons["pass"]) return {{Press("command", "pass")}, 0};
  if (!table["cardTaken"]) return {{Press("command", "deck")}, kInputLockSeconds};
  const std::string card = table["_tmp_card"];
  return {{Press("card", card), Press("card", card)}, kInputLockSeconds};
}

// Plays until the result screen shows; answers the game time at the end.
double PlayMatch(DrivenApp& app) {
  Json state = app.ActThenState({}, 0);
  for (int step = 0; step < 5000; ++step) {
    if (state.contains("result")) return app.lastTime();
    Move move{{}, kPollSeconds};
    static const Json kNone;
    const Json& table = state.contains("table") ? state["table"] : kNone;
    const Json& alert = table.is_object() && table.contains("alert") ? table["alert"] : kNone;
    if (state.contains("settlement")) {
      if (state["settlement"]["nextRound"]) move.commands.push_back(Press("command", "nextround"));
    } else if (alert.is_object()) {  // the stock ran out: deal again once the notice is up
      move.commands = {{{"op", "until"}, {"command", "continue"}, {"timeout", 2}},
                       {{"op", "wait"}, {"seconds", 0.6}},
                       Press("command", "continue")};
      move.pause = 0.6;
    } else if (table.is_object() && table["userTurn"] && table["inputEnabled"] &&
               !table["isDistributing"]) {
      move = UserMove(table);
    }
    state = app.ActThenState(move.commands, move.pause);
  }
  throw std::runtime_error("the match did not end");
}

// One app plays match after match at the same table ("play" on the result screen), so the
// figure is the simulation's pace rather than the app's start-up and first picture decoding,
// which a warm-up match pays.
void BM_GinMatchThroughDriver(benchmark::State& state, std::string variant, int players,
                              bool askSections) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("qm-match-bench-" + std::to_string(getpid()));
  double gameSeconds = 0, wallSeconds = 0;
  {
    DrivenApp app(1, dataDir, askSections);
    ChooseTable(app, variant, players);
    PlayMatch(app);
    for (auto _ : state) {
      app.Press("command", "play");
      app.Ok({{"op", "until"}, {"state", "table.COUNT"}, {"equals", 1}, {"timeout", 30}});
      const double start = app.Wait(0);
      const auto wallStart = std::chrono::steady_clock::now();
      const double end = PlayMatch(app);
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
      state.SetIterationTime(wall.count());
      gameSeconds += end - start;
      wallSeconds += wall.count();
    }
  }
  std::filesystem::remove_all(dataDir);
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
}

// Each table twice: the script reading the whole state, and only the sections it plays by.
#define QM_MATCH_BENCH(name, variant, players, sections)                                     \
  BENCHMARK_CAPTURE(BM_GinMatchThroughDriver, name, std::string(variant), players, sections) \
      ->UseManualTime()                                                                      \
      ->Unit(benchmark::kMillisecond)                                                        \
      ->Iterations(8)
QM_MATCH_BENCH(ginrummy_2_whole_state, "ginrummy", 2, false);
QM_MATCH_BENCH(ginrummy_2_sections, "ginrummy", 2, true);
QM_MATCH_BENCH(oklahoma_3_whole_state, "oklahoma", 3, false);
QM_MATCH_BENCH(oklahoma_3_sections, "oklahoma", 3, true);
QM_MATCH_BENCH(straight_2_whole_state, "straight", 2, false);
QM_MATCH_BENCH(straight_2_sections, "straight", 2, true);

}  // namespace
