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

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The built app under the driver, talked to over its standard input and output.
class DrivenApp {
 public:
  DrivenApp(int seed, const std::filesystem::path& dataDir) {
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
      execl(QM_APP_BINARY, QM_APP_BINARY, "--headless", "--drive", "--seed", seedText.c_str(),
            "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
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
  Json State() {
    const std::string line = Exchange(Json{{"op", "state"}});
    Json answer = Json::parse(line, KeepPlayedSections);
    if (!answer.value("ok", false)) throw std::runtime_error("state failed: " + line);
    return answer["state"];
  }
  double Wait(double seconds) { return Ok({{"op", "wait"}, {"seconds", seconds}})["time"]; }
  void Press(const std::string& key, const std::string& value) {
    Ok({{"op", "press"}, {key, value}});
  }

 private:
  std::string Exchange(const Json& command) {
    const std::string line = command.dump() + "\n";
    std::fputs(line.c_str(), in_);
    std::fflush(in_);
    const ssize_t length = getline(&buffer_, &capacity_, out_);
    return length > 0 ? std::string(buffer_, static_cast<size_t>(length)) : std::string();
  }

  static bool KeepPlayedSections(int depth, Json::parse_event_t event, Json& parsed) {
    if (depth != 2 || event != Json::parse_event_t::key) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    return key == "table" || key == "settlement" || key == "result";
  }

  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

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

// The user's side: gin or knock when offered, pass while allowed, draw, else discard the card a
// declaration would drop.
void UserMove(DrivenApp& app, const Json& table) {
  const Json& buttons = table["buttons"];
  if (buttons["gin"]) {
    app.Press("command", "gin");
  } else if (buttons["knock"]) {
    app.Press("command", "knock");
  } else if (buttons["pass"]) {
    app.Press("command", "pass");
  } else if (!table["cardTaken"]) {
    app.Press("command", "deck");
    app.Wait(1.3);
  } else {
    const std::string card = table["_tmp_card"];
    app.Press("card", card);
    app.Press("card", card);
    app.Wait(1.3);
  }
}

// How often the script looks at the game while it waits for its turn: a player's reaction time.
constexpr double kPollSeconds = 0.5;

// Plays until the result screen shows; answers the game time at the end.
double PlayMatch(DrivenApp& app) {
  for (int step = 0; step < 5000; ++step) {
    const Json state = app.State();
    if (state.contains("result")) return app.Wait(0);
    if (state.contains("settlement")) {
      if (state["settlement"]["nextRound"]) app.Press("command", "nextround");
      app.Wait(kPollSeconds);
      continue;
    }
    const Json table = state.value("table", Json());
    const Json alert = table.is_object() ? table.value("alert", Json()) : Json();
    if (alert.is_object()) {  // the stock ran out: deal again once the notice is up
      app.Ok({{"op", "until"}, {"command", "continue"}, {"timeout", 2}});
      app.Wait(0.6);
      app.Press("command", "continue");
      app.Wait(0.6);
    } else if (table.is_object() && table["userTurn"] && table["inputEnabled"] &&
               !table["isDistributing"]) {
      UserMove(app, table);
    } else {
      app.Wait(kPollSeconds);
    }
  }
  throw std::runtime_error("the match did not end");
}

void BM_GinMatchThroughDriver(benchmark::State& state, std::string variant, int players) {
  const auto dataRoot =
      std::filesystem::temp_directory_path() / ("qm-match-bench-" + std::to_string(getpid()));
  double gameSeconds = 0, wallSeconds = 0;
  int seed = 1;
  for (auto _ : state) {
    const auto dataDir = dataRoot / std::to_string(seed);
    DrivenApp app(seed++, dataDir);
    ChooseTable(app, variant, players);
    const double start = app.Wait(0);
    const auto wallStart = std::chrono::steady_clock::now();
    const double end = PlayMatch(app);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    state.SetIterationTime(wall.count());
    gameSeconds += end - start;
    wallSeconds += wall.count();
  }
  std::filesystem::remove_all(dataRoot);
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_GinMatchThroughDriver, ginrummy_2, std::string("ginrummy"), 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_GinMatchThroughDriver, oklahoma_3, std::string("oklahoma"), 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_GinMatchThroughDriver, straight_2, std::string("straight"), 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace
