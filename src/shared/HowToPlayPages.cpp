/*
 * Builds the rule pages once, on first use, and looks them up by name. The three Gin pages join a
 * shared opening, a knock rule of their own and a shared scoring text, so an edit to a shared part
 * changes all three; Hazari has a text of its own. The order of the list matters as well, because
 * HowToPlayUI turns its pages in that order.
 */
#include "shared/HowToPlayPages.h"

namespace {

// What the three Gin games share; each page adds its own knock rule.
const std::string kGinCommon =
    "Deal: 10 cards each at two players, 7 at three; the next card is the open card.\n"
    "A turn: draw from the stock or take the open card, then discard one card.\n"
    "The first open card may be passed; when all pass, the first player draws.\n"
    "Melds: a run of 3+ cards of one suit in a row (ace low, no wrap), or a set of\n"
    "3+ cards of one value. Cards count as a meld only while they lie together.\n"
    "Deadwood: the cards outside melds; ace 1, 2-10 their value, faces 10.\n";

// By these rules a winner with deadwood 6 against 24 scores 24 - 6 = 18, or 18 + 25 = 43 after an
// undercut.
const std::string kGinScoring =
    "Gin: all cards in melds. Undercut: another player's deadwood is not above\n"
    "the knocker's. The lowest deadwood wins the round; a tie goes to the earlier\n"
    "player in turn order from you (you first), so a knocker can win a tie.\n"
    "The winner scores the others' deadwood minus their own, +25 after a gin or\n"
    "an undercut. The first to the match target (10, 50, 100 or 150) wins the\n"
    "match and the pot: every seat paid the boot into it.";

// A card is written as a suit letter and a value. The last group counts C-13, a face, as 10 and
// F-1, an ace, as 1, which makes the caption's 11.
const std::vector<HowToPlayPage::Example> kGinExamples = {
    {{"K-4", "K-5", "K-6"}, "a run"},
    {{"L-9", "K-9", "F-9"}, "a set"},
    {{"C-13", "F-1"}, "deadwood 11"},
};

}  // namespace

const std::vector<HowToPlayPage>& HowToPlayPages() {
  // HowToPlayUI has places for nine example cards (kExampleCards) and leaves out the rest. The Gin
  // examples use 3 + 3 + 2 = 8, Oklahoma's 1 + 1 + 3 = 5 and Hazari's 3 + 3 + 3 = 9, so that page
  // is full.
  static const std::vector<HowToPlayPage> pages = {
      {"straight", "Straight Gin",
       kGinCommon + "Knock: none. Only gin ends a round.\n" + kGinScoring, kGinExamples},
      {"ginrummy", "Gin Rummy",
       kGinCommon + "Knock: with deadwood 10 or less (the panel says \"knock at 10\").\n" +
           kGinScoring,
       kGinExamples},
      {"oklahoma",
       "Oklahoma Gin",
       kGinCommon +
           "Knock: the first open card's value sets the limit (ace 1, faces 10).\n"
           "A spade as first open card doubles the round: every deadwood counts x2.\n" +
           kGinScoring,
       {{{"K-3"}, "knock at 3, x2"}, {{"L-7"}, "knock at 7"}, {{"K-4", "K-5", "K-6"}, "a run"}}},
      {"hazari",
       "Hazari",
       "Four players, 13 cards each. You have 30 seconds to arrange them into\n"
       "groups of 3, 3, 3 and 4 cards; Sort arranges them for you.\n"
       "Each hand, every seat plays a group; the strongest group takes the hand.\n"
       "Groups, strongest first: Troy (three of a kind), Color run (a run of one\n"
       "suit), Run, Color (one suit), Pair, Indi (high cards).\n"
       "Leader: a stronger kind beats a weaker one; within a kind the higher sum\n"
       "(aces 14, every card of the group) leads, and a later group that ties takes\n"
       "the lead. Between runs a later one holding A-K-Q always leads, and one\n"
       "holding A-2-3 leads unless the leading run holds A-K-Q.\n"
       "Card points: ten to ace 10 each, two to nine 5 each, 360 a round.\n"
       "The game ends after the round in which a total passes 999; the highest\n"
       "total takes the pot (ties share it).",
       {{{"L-9", "K-9", "F-9"}, "Troy"},
        {{"C-12", "C-13", "C-1"}, "Color run"},
        {{"L-5", "K-5", "F-2"}, "Pair"}}},
  };
  return pages;
}

const HowToPlayPage& HowToPlayPageNamed(const std::string& name) {
  // The match is exact, and the fallback relies on the list not being empty.
  for (const HowToPlayPage& page : HowToPlayPages())
    if (page.name == name) return page;
  return HowToPlayPages().front();
}
