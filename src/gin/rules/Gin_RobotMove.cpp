#include "gin/rules/Gin_RobotMove.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "gin/rules/CardOrder.h"

namespace qm {
namespace {

constexpr CardType kRunSuitOrder[] = {CardType::C, CardType::F, CardType::L, CardType::K};

void AppendRunsOfSuit(const CardList& suitCards, std::vector<CardList>& runs) {
  CardList chain;
  for (size_t i = 0; i + 1 < suitCards.size(); ++i) {
    const CardPtr& low = suitCards[i];
    const CardPtr& high = suitCards[i + 1];
    if (high->card_value == low->card_value + 1) {
      if (chain.empty() || chain.back() != low) chain.push_back(low);
      chain.push_back(high);
    } else {
      if (chain.size() > 2) runs.push_back(chain);
      chain.clear();
    }
  }
  if (chain.size() >= 3) runs.push_back(chain);
}

// The analysis works on a hand as a bit set, one bit per suit and value (bit 16 * suit + value),
// so finding, ordering and marking melds touches no card record until the marks are written.
constexpr int kSuitBits = 16;
constexpr uint64_t kOneOfEachSuit = 0x0001000100010001ull;
constexpr int kNoMeld = -1;

bool HasBit(const CARD& card) {
  return card.card_value >= 0 && card.card_value < kSuitBits;
}

int BitOf(const CARD& card) {
  return static_cast<int>(card.card_type) * kSuitBits + card.card_value;
}

struct Meld {
  uint64_t bits = 0;
  int sum = 0;
};

// At most 64 cards, so at most 21 melds of three.
struct MeldList {
  Meld melds[21];
  int count = 0;

  void Add(uint64_t bits, int sum) { melds[count++] = {bits, sum}; }

  // Highest sum first, equal sums in the order found.
  void OrderByDescendingSum() {
    for (int i = 1; i < count; ++i) {
      const Meld moving = melds[i];
      int j = i;
      for (; j > 0 && melds[j - 1].sum < moving.sum; --j) melds[j] = melds[j - 1];
      melds[j] = moving;
    }
  }
};

// Maximal runs of three or more, suits in the order C, F, L, K, each suit from its low end.
MeldList RunsOf(uint64_t held) {
  MeldList runs;
  for (CardType suit : kRunSuitOrder) {
    const int base = static_cast<int>(suit) * kSuitBits;
    uint32_t bits = static_cast<uint32_t>(held >> base) & 0xFFFFu;
    while (bits) {
      const int low = std::countr_zero(bits);
      const int length = std::countr_one(bits >> low);
      const uint32_t run = ((1u << length) - 1) << low;
      if (length >= 3) runs.Add(uint64_t{run} << base, length * low + length * (length - 1) / 2);
      bits &= ~run;
    }
  }
  return runs;
}

// Three or four cards of one value, ascending by value.
MeldList SetsOf(uint64_t held) {
  MeldList sets;
  for (int value = 0; value < kSuitBits; ++value) {
    const uint64_t column = held & (kOneOfEachSuit << value);
    const int size = std::popcount(column);
    if (size >= 3) sets.Add(column, size * value);
  }
  return sets;
}

// Meld number of every bit, runs numbered first, each kind by descending sum.
struct MeldMarks {
  int8_t number[64];
  uint64_t runBits = 0;

  explicit MeldMarks(uint64_t held) {
    std::fill(std::begin(number), std::end(number), kNoMeld);
    MeldList runs = RunsOf(held);
    runs.OrderByDescendingSum();
    int next = 0;
    for (int i = 0; i < runs.count; ++i) Number(runs.melds[i].bits, next++);
    for (int i = 0; i < runs.count; ++i) runBits |= runs.melds[i].bits;
    MeldList sets = SetsOf(held & ~runBits);
    sets.OrderByDescendingSum();
    for (int i = 0; i < sets.count; ++i) Number(sets.melds[i].bits, next++);
  }

  void Number(uint64_t bits, int meld) {
    for (; bits; bits &= bits - 1) number[std::countr_zero(bits)] = static_cast<int8_t>(meld);
  }

  // Writes the card's marks; true when it is in a meld.
  bool Mark(CARD& card) const {
    const int bit = HasBit(card) ? BitOf(card) : -1;
    card.group_no = bit < 0 ? kNoMeld : number[bit];
    if (card.group_no == kNoMeld) {
      card.card_group_type = GroupType::None;
      return false;
    }
    card.card_group_type = (runBits >> bit) & 1 ? GroupType::Pure : GroupType::Trio;
    return true;
  }
};

// The cards of list with no earlier card of the same suit and value, in list order, and their
// bits. Cards of a value outside the bit set never meld; among them names tell duplicates apart.
uint64_t KeepDistinct(const CardList& list, CardList& distinct) {
  distinct.clear();
  uint64_t held = 0;
  for (const auto& card : list) {
    if (HasBit(*card)) {
      const uint64_t bit = uint64_t{1} << BitOf(*card);
      if (held & bit) continue;
      held |= bit;
    } else if (ContainsName(distinct, card->card_name)) {
      continue;
    }
    distinct.push_back(card);
  }
  return held;
}

// The first card of highest card_value, among all or only among those in no meld; or null.
const CardPtr* FirstOfHighestValue(const CardList& cards, bool onlyUnmatched) {
  const CardPtr* highest = nullptr;
  for (const auto& card : cards) {
    if (onlyUnmatched && card->card_group_type != GroupType::None) continue;
    if (!highest || card->card_value > (*highest)->card_value) highest = &card;
  }
  return highest;
}

}  // namespace

std::vector<CardList> Gin_RobotMove::PureSequeces(const CardList& list) {
  sequence.clear();
  const CardList ordered = OrderBySuitThenValue(list);
  for (CardType suit : kRunSuitOrder) {
    CardList ofSuit;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(ofSuit),
                 [suit](const CardPtr& card) { return card->card_type == suit; });
    AppendRunsOfSuit(ofSuit, sequence);
  }
  return sequence;
}

std::vector<CardList> Gin_RobotMove::Trios(const CardList& list) {
  sequence.clear();
  CardList group;
  auto flush = [&] {
    if (group.size() >= 2) sequence.push_back(group);
    group.clear();
  };
  for (const auto& card : OrderByValueThenSuit(list)) {
    if (!group.empty() && group.front()->card_value != card->card_value) flush();
    if (!ContainsName(group, card->card_name)) group.push_back(card);
  }
  flush();
  return sequence;
}

void Gin_RobotMove::MarkDistinct(const CardList& distinct, uint64_t held) {
  const MeldMarks marks(held);
  RoboCards.clear();
  for (const auto& card : distinct) {
    if (!marks.Mark(*card)) RoboCards.push_back(card);
  }
}

void Gin_RobotMove::MakeAllRoboPossibleSequence(const CardList& list) {
  const uint64_t held = KeepDistinct(list, distinct_);
  MarkDistinct(distinct_, held);
}

void Gin_RobotMove::MakeAllPossible(const CardList& hand) {
  const uint64_t held = KeepDistinct(hand, distinct_);
  tmpList.swap(distinct_);  // hand may be tmpList itself
  MarkDistinct(tmpList, held);
}

int Gin_RobotMove::DeawoodPoint(const CardList& cards) {
  int sum = 0;
  for (const auto& card : cards) {
    if (card->card_group_type == GroupType::None) sum += card->deadwoodValue();
  }
  return sum;
}

int Gin_RobotMove::AfterCardTakeDeawoodPoint(const CardList& cards, std::string& tmpCard) {
  const CardPtr* highest = FirstOfHighestValue(cards, true);
  if (!highest) return 0;
  tmpCard = (*highest)->card_name;
  return DeawoodPoint(cards) - (*highest)->deadwoodValue();
}

bool Gin_RobotMove::RobotChooseCard(const CardList& hand, const CardPtr& openCard) {
  MakeAllPossible(hand);
  if (!openCard) return true;
  const int withoutOpenCard = DeawoodPoint(tmpList);
  tmpList.push_back(openCard);
  MakeAllRoboPossibleSequence(tmpList);
  return DeawoodPoint(tmpList) >= withoutOpenCard;
}

CardPtr Gin_RobotMove::backCard() {
  if (const CardPtr* highest = FirstOfHighestValue(RoboCards, false)) return *highest;
  if (tmpList.empty()) return nullptr;
  // Every card is in a meld: give up the last card in suit-and-value order.
  const CardPtr discard = OrderBySuitThenValue(tmpList).back();
  tmpList.erase(std::find(tmpList.begin(), tmpList.end(), discard));
  MakeAllRoboPossibleSequence(tmpList);
  return discard;
}

namespace {

bool RobotKnocks(const RobotDeclarationContext& c, int roll) {
  return roll > 3 || c.userTotalPlay < 11 || c.stockCount > 20 ||
         c.deadwood >= c.targetDeadwood / 2 || c.stockCount <= 3;
}

bool DecisionNeedsRoll(const RobotDeclarationContext& c) {
  return c.deadwood > 0 && c.deadwood <= c.targetDeadwood;
}

}  // namespace

GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context, int roll) {
  if (context.deadwood > context.targetDeadwood) return GinDeclaration::None;
  if (context.deadwood == 0) return GinDeclaration::Gin;
  return RobotKnocks(context, roll) ? GinDeclaration::Knock : GinDeclaration::None;
}

GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context,
                                      const std::function<int()>& rollD10) {
  const int roll = DecisionNeedsRoll(context) ? rollD10() : 0;
  return DecideRobotDeclaration(context, roll);
}

RobotPick RobotTurnPick(bool wantsDraw, bool openCardPhase) {
  if (!wantsDraw) return RobotPick::TakeOpen;
  return openCardPhase ? RobotPick::Pass : RobotPick::DrawStock;
}

}  // namespace qm
