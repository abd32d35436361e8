// Seeded ginrummy matches at two seats, played in process between seat policies: the Expert robot
// against the table's Classic robot and against a user who follows the coach's every advice.
// Reports the Expert's share of matches won with its 95 % interval (Wilson score).
//
//   gin_expert_match [--matches=N] [--target=POINTS]   (default 2000 matches to 100)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "gin/rules/GinPolicyMatch.h"

namespace {

using namespace qm::gin_bits;

struct Rate {
  int wins = 0;
  int matches = 0;
  double low = 0;
  double high = 0;
};

Rate WilsonInterval(int wins, int matches) {
  constexpr double z = 1.959964;
  const double n = matches;
  const double p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {wins, matches, centre - half, centre + half};
}

// The Expert sits at seat 0 in even matches and seat 1 in odd ones; match m is dealt from seed m.
Rate PlayAgainst(const std::function<std::unique_ptr<GinSeatPolicy>(std::mt19937&)>& opponent,
                 int matches, int target, int* roundsOut) {
  int wins = 0;
  int rounds = 0;
  for (int m = 0; m < matches; ++m) {
    std::mt19937 random(static_cast<uint32_t>(m) * 2654435761u + 17u);
    auto expert = MakeExpertPolicy();
    auto other = opponent(random);
    const bool expertFirst = m % 2 == 0;
    std::vector<GinSeatPolicy*> seats =
        expertFirst ? std::vector<GinSeatPolicy*>{expert.get(), other.get()}
                    : std::vector<GinSeatPolicy*>{other.get(), expert.get()};
    const GinMatchResult result = PlayMatch(seats, GameMode::ginrummy, target, random);
    rounds += result.rounds;
    if (result.winner == (expertFirst ? 0 : 1)) ++wins;
  }
  *roundsOut = rounds;
  return WilsonInterval(wins, matches);
}

void Report(const char* name, const Rate& rate, int rounds, double seconds) {
  std::printf(
      "%-28s %5d / %5d won = %5.1f %%  (95 %% interval %5.1f %% to %5.1f %%)  "
      "%d rounds, %.1f s\n",
      name, rate.wins, rate.matches, 100.0 * rate.wins / rate.matches, 100 * rate.low,
      100 * rate.high, rounds, seconds);
}

int Option(int argc, char** argv, const char* name, int fallback) {
  const size_t length = std::strlen(name);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
      return std::atoi(argv[i] + length + 1);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int matches = Option(argc, argv, "--matches", 2000);
  const int target = Option(argc, argv, "--target", 100);
  std::printf("%d ginrummy matches to %d points at two seats per pairing\n", matches, target);
  struct Pairing {
    const char* name;
    std::function<std::unique_ptr<GinSeatPolicy>(std::mt19937&)> opponent;
  } pairings[] = {
      {"Expert vs Classic", [](std::mt19937& random) { return MakeClassicPolicy(random, 100); }},
      {"Expert vs coach-following", [](std::mt19937&) { return MakeCoachPolicy(); }},
  };
  for (const Pairing& pairing : pairings) {
    int rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    const Rate rate = PlayAgainst(pairing.opponent, matches, target, &rounds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(pairing.name, rate, rounds, seconds);
  }
  return 0;
}
