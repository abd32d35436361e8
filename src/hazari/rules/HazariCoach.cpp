/*
 * Scores ways of splitting a 13-card hand and finds the best one. Cards are first copied into
 * plain faces, so ranking never touches the shared cards. A group becomes a rank key from its kind
 * and card sum, the key becomes a share looked up in a table counted once over the full deck, and
 * the cube of that share is the group's worth. The search computes the worth of each possible
 * group up front, then only adds four numbers per split.
 */
#include "hazari/rules/HazariCoach.h"

#include <algorithm>
#include <array>
#include <bit>

#include "hazari/rules/CardQueries.h"
#include "hazari/rules/HazariRules.h"

namespace HazariRules {
namespace {

using hazari_cards::kAceHigh;

struct Face {
  int value;  // 2 to 14
  int suit;
};

Face FaceOf(const CARD& card) {
  return {card.card_value == 1 ? kAceHigh : card.card_value, static_cast<int>(card.card_type)};
}

// Aces arrive here as 14, so A-2-3 is sorted as 2, 3, 14 and needs its own case, while Q-K-A
// passes as 12, 13, 14. K-A-2 becomes 2, 13, 14 and is no run.
bool Consecutive(int a, int b, int c) {  // sorted ascending
  return (b == a + 1 && c == b + 1) || (a == 2 && b == 3 && c == kAceHigh);
}

// The three swaps sort by value, for example 9-5-2 to 5-9-2, 5-2-9, 2-5-9; the run test and the
// neighbour-only pair test rely on that order.
HazariGroupType KindOfThree(Face a, Face b, Face c) {
  if (a.value > b.value) std::swap(a, b);
  if (b.value > c.value) std::swap(b, c);
  if (a.value > b.value) std::swap(a, b);
  const bool flush = a.suit == b.suit && b.suit == c.suit;
  if (a.value == b.value && b.value == c.value) return HazariGroupType::Troy;
  if (Consecutive(a.value, b.value, c.value))
    return flush ? HazariGroupType::Color_run : HazariGroupType::Run;
  if (flush) return HazariGroupType::Color;
  if (a.value == b.value || b.value == c.value) return HazariGroupType::Pair;
  return HazariGroupType::Indi;
}

// A group of four takes the best kind among its four triples, so 7-7-7-K is a trio. std::min picks
// the strongest because stronger kinds have lower enum values.
HazariGroupType KindOf(const Face* faces, int count) {
  if (count < 3) return HazariGroupType::Indi;
  HazariGroupType best = HazariGroupType::Indi;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      for (int k = j + 1; k < count; ++k)
        best = std::min(best, KindOfThree(faces[i], faces[j], faces[k]));
    }
  }
  return best;
}

// Higher is stronger; groups of one size compare by it.
int RankKey(const Face* faces, int count) {
  const HazariGroupType kind = KindOf(faces, count);
  int sum = 0;
  bool ace = false, king = false, queen = false;
  for (int i = 0; i < count; ++i) {
    sum += faces[i].value;
    ace = ace || faces[i].value == kAceHigh;
    king = king || faces[i].value == 13;
    queen = queen || faces[i].value == 12;
  }
  // The sum is at most 56 (four aces), so 99 lifts an A-K-Q above other runs of its kind without
  // reaching the next kind's hundred.
  const int within = IsRunKind(kind) && ace && king && queen ? 99 : sum;
  return (6 - static_cast<int>(kind)) * 100 + within;
}

// RankKey must stay below this and not go negative, as it indexes the table unchecked; the kinds
// it meets therefore need enum values from 0 to 6.
constexpr int kKeys = 700;

// For each key, the share of all groups of that size from a full deck that it beats.
class StrengthTable {
 public:
  explicit StrengthTable(int size) {
    std::array<long, kKeys> counts{};
    Face deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = {i % 13 + 2, i / 13};
    long total = 0;
    Face group[4];
    auto count = [&](auto&& self, int from, int depth) -> void {
      if (depth == size) {
        ++counts[RankKey(group, size)];
        ++total;
        return;
      }
      // Starting after the last card taken counts each combination once: 22,100 groups of three,
      // 270,725 of four.
      for (int i = from; i < 52; ++i) {
        group[depth] = deck[i];
        self(self, i + 1, depth + 1);
      }
    };
    count(count, 0, 0);
    long below = 0;
    for (int key = 0; key < kKeys; ++key) {
      // Ties count half: with 10 of 100 groups below a key and 4 on it, the share is (10 + 2) /
      // 100 = 0.12.
      share_[key] = (below + counts[key] / 2.0) / static_cast<double>(total);
      below += counts[key];
    }
  }
  double Of(int key) const { return share_[key]; }

 private:
  std::array<double, kKeys> share_{};
};

double StrengthOf(const Face* faces, int count) {
  // Both tables are built on the first call, whatever the count, and kept for the rest of the
  // program, so that call is much slower than later ones.
  static const StrengthTable three(3);
  static const StrengthTable four(4);
  if (count != 3 && count != 4) return 0;
  return (count == 3 ? three : four).Of(RankKey(faces, count));
}

// The chance to beat three other groups.
double Worth(double strength) {
  return strength * strength * strength;
}

std::vector<Face> FacesOf(const CardList& cards) {
  std::vector<Face> faces;
  for (const auto& card : cards) faces.push_back(FaceOf(*card));
  return faces;
}

}  // namespace

double GroupStrength(const CardList& group) {
  const std::vector<Face> faces = FacesOf(group);
  return StrengthOf(faces.data(), static_cast<int>(faces.size()));
}

// Works on copied faces, so unlike GetSequenceType it leaves a low ace in the cards as it is.
HazariGroupType QuickGroupKind(const CardList& group) {
  const std::vector<Face> faces = FacesOf(group);
  return KindOf(faces.data(), static_cast<int>(faces.size()));
}

CardList HazariHint::Order() const {
  CardList order;
  for (const auto& group : groups) order.insert(order.end(), group.begin(), group.end());
  return order;
}

// Uses the same worth as the search, so the result compares with a hint's score. The search may
// add the groups in another order, so equal splits can differ in the last bits.
double ArrangementScore(const std::vector<CardList>& groups) {
  double score = 0;
  for (const auto& group : groups) score += Worth(GroupStrength(group));
  return score;
}

const char* HazariGroupLabel(HazariGroupType kind) {
  switch (kind) {
    case HazariGroupType::Troy:
      return "Trio";
    case HazariGroupType::Color_run:
      return "Pure run";
    case HazariGroupType::Run:
      return "Run";
    case HazariGroupType::Color:
      return "Colour";
    case HazariGroupType::Pair:
      return "Pair";
    case HazariGroupType::Indi:
    case HazariGroupType::None:
      break;
  }
  return "High card";
}

std::string HintText(const HazariHint& hint) {
  std::string text;
  for (HazariGroupType kind : hint.kinds) {
    if (!text.empty()) text += " | ";
    text += HazariGroupLabel(kind);
  }
  return text;
}

HazariHint BestArrangement(const CardList& hand) {
  constexpr int kCards = 13;
  HazariHint hint;
  if (hand.size() != kCards) return hint;
  const std::vector<Face> faces = FacesOf(hand);
  // The worth of every group of three and four, by the mask of its cards in the hand.
  std::vector<double> worth(1 << kCards, 0);
  for (unsigned mask = 0; mask < (1u << kCards); ++mask) {
    const int size = std::popcount(mask);
    if (size != 3 && size != 4) continue;
    Face group[4];
    int n = 0;
    for (int i = 0; i < kCards; ++i) {
      if (mask & (1u << i)) group[n++] = faces[i];
    }
    worth[mask] = Worth(StrengthOf(group, size));
  }
  double best = -1;
  unsigned bestGroups[4] = {};
  const unsigned all = (1u << kCards) - 1;
  for (unsigned four = 0; four <= all; ++four) {
    if (std::popcount(four) != 4) continue;
    const unsigned rest = all & ~four;
    // The lowest open card picks its two partners; that leaves every split exactly once.
    const unsigned a = rest & -rest;
    // The lowest bit of `ab` is the first partner and the lowest bit of `ac`, taken from the bits
    // above it, the second. The same scheme splits the remaining six cards, giving 280 splits for
    // each of the 715 fours.
    for (unsigned ab = rest & ~a; ab; ab &= ab - 1) {
      for (unsigned ac = ab & (ab - 1); ac; ac &= ac - 1) {
        const unsigned first = a | (ab & -ab) | (ac & -ac);
        const unsigned left = rest & ~first;
        const unsigned b = left & -left;
        for (unsigned bb = left & ~b; bb; bb &= bb - 1) {
          for (unsigned bc = bb & (bb - 1); bc; bc &= bc - 1) {
            const unsigned second = b | (bb & -bb) | (bc & -bc);
            const unsigned third = left & ~second;
            const double score = worth[first] + worth[second] + worth[third] + worth[four];
            // Starting from -1, the first split is always accepted; on equal scores the earlier
            // one stays.
            if (score > best) {
              best = score;
              bestGroups[0] = first;
              bestGroups[1] = second;
              bestGroups[2] = third;
              bestGroups[3] = four;
            }
          }
        }
      }
    }
  }
  // Only the threes are sorted; the four must stay at the end, because a hand plays its front
  // three until four cards are left.
  std::sort(bestGroups, bestGroups + 3,
            [&](unsigned x, unsigned y) { return worth[x] > worth[y]; });
  for (unsigned mask : bestGroups) {
    CardList group;
    for (int i = 0; i < kCards; ++i) {
      if (mask & (1u << i)) group.push_back(hand[i]);
    }
    // This raises low aces in the caller's cards to 14. The scores are unaffected, since the faces
    // were copied before.
    hint.kinds.push_back(GetSequenceType(group));
    hint.groups.push_back(std::move(group));
  }
  hint.score = best;
  return hint;
}

}  // namespace HazariRules
