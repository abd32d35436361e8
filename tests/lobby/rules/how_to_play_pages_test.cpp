// Every sentence of every How to play page, word for word, beside the case that plays it out
// through the rules the tables use: a sentence without its case, or a case the rules refuse,
// fails. So do the pages' card examples and their captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gin/rules/GinMatch.h"
#include "gin/rules/GinRound.h"
#include "gin/rules/GinSettlement.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/GinUserHand.h"
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariRound.h"
#include "hazari/rules/HazariRules.h"
#include "hazari/rules/HazariScoreSheet.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "lobby/rules/BetRules.h"
#include "shared/HowToPlayPages.h"
#include "support/FullDeck.h"

// Named, so that a unity build of the suite keeps these helpers apart from other files'.
namespace how_to_play_pages_test {
namespace {

using testsupport::FullDeck;

using qm::GinAction;
using qm::GinActionKind;
using qm::GinPhase;
using qm::GinRound;

// The page's text as sentences: its lines are wrapped for the screen, so a sentence may run
// over several.
std::vector<std::string> Sentences(const std::string& text) {
  // Line breaks become spaces first, so a sentence wrapped on the screen still matches its
  // one-line key in the claims.
  std::string flat = text;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  std::vector<std::string> sentences;
  std::string current;
  for (size_t i = 0; i < flat.size(); ++i) {
    current += flat[i];
    // A full stop ends a sentence only before a space or at the end of the text, so one inside a
    // number would not split it. The stop stays part of the sentence, and the keys carry it too.
    if (flat[i] == '.' && (i + 1 == flat.size() || flat[i + 1] == ' ')) {
      sentences.push_back(current);
      current.clear();
      ++i;  // the space after it
    }
  }
  // Text without a closing stop is kept as a sentence, so it needs a case like the others and
  // cannot slip through.
  if (!current.empty()) sentences.push_back(current);
  return sentences;
}

// Turns names such as "K-4 L-5" into cards. Names are parted by single spaces; the number is the
// card's value, with 1 for the ace and 11 to 13 for the faces.
CardList Cards(const std::string& names) {
  std::vector<std::string> list;
  size_t at = 0;
  while (at < names.size()) {
    const size_t end = names.find(' ', at);
    // For the last name end is npos, and the huge length that results makes substr take the rest
    // of the string.
    list.push_back(names.substr(at, end - at));
    at = end == std::string::npos ? names.size() : end + 1;
  }
  return CardsFromNames(list);
}

// Lists each kind of legal action once, in the order in which it first appears. The cases below
// rely on that order when they look at the front or compare the whole list.
std::vector<GinActionKind> Kinds(const GinRound& round) {
  std::vector<GinActionKind> kinds;
  for (const GinAction& action : round.LegalActions())
    if (std::find(kinds.begin(), kinds.end(), action.kind) == kinds.end())
      kinds.push_back(action.kind);
  return kinds;
}

bool Holds(const std::vector<GinActionKind>& kinds, GinActionKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Brings a round to the point where the first player has to decide about the open card. The steps
// must follow this order: all hands dealt, the open card turned, play started, the user's melds
// marked, and only then the first turn. The deck is not shuffled here, so each call gives the same
// hands for the same mode and number of players.
GinRound DealtRound(GameMode mode, int players) {
  GinRound round(mode, players, FullDeck(), 0);
  while (round.phase() == GinPhase::Dealing) round.DealNext();
  round.TurnOpenCard();
  round.Start(0);
  round.MarkUserMelds();
  EXPECT_TRUE(round.BeginTurn());
  return round;
}

// The user's deadwood for a hand laid out in this order.
int UserDeadwood(const std::string& hand) {
  // The hand is passed on in the order written, and that order matters: cards that would form a
  // meld count as deadwood when another card lies between them.
  return qm::ClearReassign(Cards(hand), false).deadwood;
}

// Deadwoods are listed by player, with you as player 0, and declarer is the index of the one who
// ended the round. Left alone, the flags describe a plain knock in a round that is not doubled.
qm::RoundScore Score(std::vector<int> deadwoods, int declarer, bool gin = false,
                     bool doubled = false) {
  return qm::ScoreRound({std::move(deadwoods), declarer, gin, doubled});
}

// ---- the Gin pages ----

using Claims = std::map<std::string, std::function<void()>>;

// Maps each sentence of the Gin pages to the checks that prove it. A key has to match the page
// word for word, so changing a sentence on a page means changing its key here and looking again at
// whether the checks still cover it. The map is built once and shared by the three Gin pages.
const Claims& GinClaims() {
  static const Claims claims = {
      {"Deal: 10 cards each at two players, 7 at three; the next card is the open card.",
       [] {
         // Two and three players are played separately, because the size of the hands depends on
         // the number of seats.
         for (int players : {2, 3}) {
           const CardList deck = FullDeck();
           GinRound round(GameMode::ginrummy, players, deck, 0);
           while (round.phase() == GinPhase::Dealing) round.DealNext();
           const int each = players == 2 ? 10 : 7;
           for (int player = 0; player < players; ++player)
             EXPECT_EQ(static_cast<int>(round.hand(player).size()), each);
           // Dealt from the back of the deck: the next card is the one after the hands.
           const CardPtr open = round.TurnOpenCard();
           // With 52 cards the open card is at index 52 - 1 - 20 = 31 for two players and 52 - 1 -
           // 21 = 30 for three.
           EXPECT_EQ(open->card_name, deck[deck.size() - 1 - each * players]->card_name);
         }
       }},
      {"A turn: draw from the stock or take the open card, then discard one card.",
       [] {
         // Past the first open card: both pass it, the first player draws and discards.
         GinRound round = DealtRound(GameMode::straight, 2);
         // Both players have to pass before player 0 may draw, and each action needs its own
         // BeginTurn to move on to the next player.
         for (int pass = 0; pass < 2; ++pass) {
           round.Apply({GinActionKind::Pass, ""});
           ASSERT_TRUE(round.BeginTurn());
         }
         round.Apply({GinActionKind::DrawStock, ""});
         round.Apply({GinActionKind::Discard, round.hand(0).back()->card_name});
         round.Apply({GinActionKind::Pass, ""});  // no knock: the turn ends
         ASSERT_TRUE(round.BeginTurn());
         // Player 1 now has an ordinary turn, without the special choice on the first open card,
         // so this is where the sentence can be tested.
         ASSERT_EQ(round.turn(), 1);
         const auto kinds = Kinds(round);
         EXPECT_TRUE(Holds(kinds, GinActionKind::DrawStock));
         EXPECT_TRUE(Holds(kinds, GinActionKind::TakeOpenCard));
         round.Apply({GinActionKind::DrawStock, ""});
         // Drawing makes eleven cards, and the discard brings the hand back to ten. In between,
         // discarding is the first kind of action offered.
         EXPECT_EQ(round.hand(1).size(), 11u);
         EXPECT_EQ(Kinds(round).front(), GinActionKind::Discard);
         round.Apply({GinActionKind::Discard, round.hand(1).front()->card_name});
         EXPECT_EQ(round.hand(1).size(), 10u);
       }},
      {"The first open card may be passed; when all pass, the first player draws.",
       [] {
         GinRound round = DealtRound(GameMode::straight, 3);
         for (int player = 0; player < 3; ++player) {
           // Each of the three players in turn is offered the pass, not just the first.
           EXPECT_TRUE(Holds(Kinds(round), GinActionKind::Pass));
           round.Apply({GinActionKind::Pass, ""});
           ASSERT_TRUE(round.BeginTurn());
         }
         EXPECT_EQ(round.turn(), 0);
         // The whole list is compared: after three passes player 0 can neither take the open card
         // nor pass again.
         EXPECT_EQ(Kinds(round), std::vector<GinActionKind>{GinActionKind::DrawStock});
       }},
      {"Melds: a run of 3+ cards of one suit in a row (ace low, no wrap), or a set of 3+ cards "
       "of one value.",
       [] {
         // A result of 0 means that every card found its place in a meld. The failing hands give
         // their full count instead: queen, king and ace make 10 + 10 + 1 = 21, and 4, 5 and 6 in
         // mixed suits make 15.
         EXPECT_EQ(UserDeadwood("K-1 K-2 K-3"), 0);      // a run, the ace low
         EXPECT_EQ(UserDeadwood("K-4 K-5 K-6 K-7"), 0);  // and longer
         EXPECT_EQ(UserDeadwood("K-12 K-13 K-1"), 21);   // no wrap past the king
         EXPECT_EQ(UserDeadwood("K-4 L-5 K-6"), 15);     // one suit only
         EXPECT_EQ(UserDeadwood("L-9 K-9 F-9 C-9"), 0);  // a set
         EXPECT_EQ(UserDeadwood("L-9 K-9"), 18);         // of three or more
       }},
      {"Cards count as a meld only while they lie together.",
       [] {
         // The same four cards in two orders: with the run together only the 9 is left over, and
         // with the 9 inside the run nothing melds and 4 + 9 + 5 + 6 = 24 counts.
         EXPECT_EQ(UserDeadwood("K-4 K-5 K-6 L-9"), 9);
         EXPECT_EQ(UserDeadwood("K-4 L-9 K-5 K-6"), 24);
       }},
      {"Deadwood: the cards outside melds; ace 1, 2-10 their value, faces 10.",
       [] {
         EXPECT_EQ(UserDeadwood("F-1"), 1);
         EXPECT_EQ(UserDeadwood("C-7"), 7);
         EXPECT_EQ(UserDeadwood("C-10"), 10);
         for (const char* face : {"L-11", "L-12", "L-13"}) EXPECT_EQ(UserDeadwood(face), 10);
         // The run of 4, 5 and 6 drops out, leaving the ace and the king: 1 + 10 = 11.
         EXPECT_EQ(UserDeadwood("K-4 K-5 K-6 F-1 C-13"), 11);
       }},
      {"Knock: none.",
       [] {
         const CARD open = *CARD::FromName("L-5");
         const int limit = qm::KnockLimit(GameMode::straight, open);
         // A deadwood of 1 is as close to gin as a hand can come, and still no knock is offered in
         // this mode.
         EXPECT_FALSE(qm::UserShowOptions(true, false, 1, limit).knock);
         EXPECT_EQ(qm::KnockLimitHint(GameMode::straight, limit), "gin only");
       }},
      {"Only gin ends a round.",
       [] {
         const CARD open = *CARD::FromName("L-5");
         // The same mode with a deadwood of 0: the gin button appears, and the knock stays away
         // even then.
         const auto buttons =
             qm::UserShowOptions(true, false, 0, qm::KnockLimit(GameMode::straight, open));
         EXPECT_TRUE(buttons.gin);
         EXPECT_FALSE(buttons.knock);
       }},
      {"Knock: with deadwood 10 or less (the panel says \"knock at 10\").",
       [] {
         // The open card has the value 2, so a limit of 10 cannot come from it; in this mode the
         // limit is fixed. 10 itself may knock, 11 may not.
         const CARD open = *CARD::FromName("K-2");
         const int limit = qm::KnockLimit(GameMode::ginrummy, open);
         EXPECT_TRUE(qm::UserShowOptions(true, false, 10, limit).knock);
         EXPECT_FALSE(qm::UserShowOptions(true, false, 11, limit).knock);
         EXPECT_EQ(qm::KnockLimitHint(GameMode::ginrummy, limit), "knock at 10");
       }},
      {"Knock: the first open card's value sets the limit (ace 1, faces 10).",
       [] {
         // Ace, an ordinary value, the ten and two faces: jack and king are 11 and 13 by number
         // but count as 10.
         const std::map<std::string, int> limits = {
             {"L-1", 1}, {"C-7", 7}, {"F-10", 10}, {"L-11", 10}, {"C-13", 10}};
         for (const auto& [card, limit] : limits)
           EXPECT_EQ(qm::KnockLimit(GameMode::oklahoma, *CARD::FromName(card)), limit) << card;
       }},
      {"A spade as first open card doubles the round: every deadwood counts x2.",
       [] {
         // K is the letter for spades in card names, which is why K-5 doubles and the fives of the
         // other three suits do not.
         EXPECT_TRUE(qm::IsDoubledRound(GameMode::oklahoma, *CARD::FromName("K-5")));
         for (const char* other : {"L-5", "C-5", "F-5"})
           EXPECT_FALSE(qm::IsDoubledRound(GameMode::oklahoma, *CARD::FromName(other)));
         // Doubling comes before the scoring: 3, 9 and 4 become 6, 18 and 8, and player 0 gains 18
         // + 8 - 6 = 20.
         const qm::RoundScore doubled = Score({3, 9, 4}, 0, false, true);
         EXPECT_EQ(doubled.deadwoods, (std::vector<int>{6, 18, 8}));
         EXPECT_EQ(doubled.gains[0], 18 + 8 - 6);
       }},
      {"Gin: all cards in melds.",
       [] {
         EXPECT_EQ(Score({0, 12}, 0, true).bonus, qm::RoundBonus::Gin);
         EXPECT_EQ(Score({0, 12}, 0).bonus, qm::RoundBonus::Gin);  // a knock at 0 is a gin
       }},
      {"Undercut: another player's deadwood is not above the knocker's.",
       [] {
         // Player 1 knocks in these rows with 5, or with 8 in the last. An equal 5 is already an
         // undercut, a 6 is not, and with three players one opponent at 3 is enough even though
         // the other has 9.
         EXPECT_EQ(Score({5, 5}, 1).bonus, qm::RoundBonus::Undercut);
         EXPECT_EQ(Score({4, 5}, 1).bonus, qm::RoundBonus::Undercut);
         EXPECT_EQ(Score({6, 5}, 1).bonus, qm::RoundBonus::None);
         EXPECT_EQ(Score({9, 8, 3}, 1).bonus, qm::RoundBonus::Undercut);
       }},
      {"The lowest deadwood wins the round; a tie goes to the earlier player in turn order from "
       "you (you first), so a knocker can win a tie.",
       [] {
         EXPECT_EQ(qm::NextPlayer(0, 3), 1);  // turn order is player order from you
         EXPECT_EQ(qm::NextPlayer(1, 3), 2);
         // Player 1 declares with 9 but player 0 has 4, so ending the round does not by itself win
         // it.
         EXPECT_EQ(Score({4, 9}, 1).winner, 0);
         EXPECT_EQ(Score({5, 5}, 1).winner, 0);     // you, over the knocker
         EXPECT_EQ(Score({9, 4, 4}, 2).winner, 1);  // the robot after you, over the knocker
         // You knock with 1 against 1: the tie goes to you as the first player, and because the
         // other hand is not above yours the undercut bonus is added to a difference of 0.
         const qm::RoundScore knockerTie = Score({1, 1}, 0);
         EXPECT_EQ(knockerTie.winner, 0);
         EXPECT_EQ(qm::RoundWorking(knockerTie, false), "1 - 1 = 0, +25 undercut");
       }},
      {"The winner scores the others' deadwood minus their own, +25 after a gin or an undercut.",
       [] {
         // The winner's own deadwood is taken off once, not once for each opponent: 10 + 12 - 3 =
         // 19. The losers gain nothing.
         EXPECT_EQ(Score({3, 10, 12}, 0).gains, (std::vector<int>{19, 0, 0}));
         EXPECT_EQ(Score({0, 10, 12}, 0, true).gains[0], 22 + 25);
         // Player 0 knocks with 5 and is undercut by 4, so the points and the bonus go to player
         // 1: 5 - 4 + 25 = 26.
         EXPECT_EQ(Score({5, 4}, 0).gains, (std::vector<int>{0, 26}));  // 5 - 4 + 25
       }},
      {"The first to the match target (10, 50, 100 or 150) wins the match and the pot: every "
       "seat paid the boot into it.",
       [] {
         EXPECT_EQ(std::vector<int64_t>(qm::kPointsAmounts.begin(), qm::kPointsAmounts.end()),
                   (std::vector<int64_t>{10, 50, 100, 150}));
         // Reaching a target exactly wins, and one point less does not; this is tried for each
         // target that the slider offers.
         for (int64_t target : qm::kPointsAmounts) {
           EXPECT_TRUE(qm::MatchWon(target, target));
           EXPECT_FALSE(qm::MatchWon(target - 1, target));
         }
         for (int players : {2, 3})
           EXPECT_EQ(qm::SettleMatch(1000, players, 1, GameMode::ginrummy).pot, 1000 * players);
       }},
  };
  return claims;
}

// ---- the Hazari page ----

// Which of the groups played in this order leads.
int Leader(const std::vector<std::string>& groups) {
  // Plays the groups one after the other, as at the table. Each call adds a group and updates
  // which one is marked high, so the order of the list is part of the question. The mark is read
  // from a group's first card, and -1 means that none was marked.
  std::vector<CardList> table;
  for (const std::string& group : groups) HazariRules::updateHighCardList(table, Cards(group));
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].front()->isHigh) return static_cast<int>(i);
  return -1;
}

// Gives the kind of a group as the page spells it: the rules' names use underscores, the page uses
// spaces, so Color_run becomes Color run.
std::string KindName(const std::string& group) {
  std::string name = HazariRules::HazariGroupTypeName(HazariRules::GetSequenceType(Cards(group)));
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// The same arrangement for the Hazari page: whole sentences as keys, each with the checks that
// play it out.
const Claims& HazariClaims() {
  static const Claims claims = {
      {"Four players, 13 cards each.",
       [] {
         const HazariRules::HazariRound round(FullDeck(), 0);
         for (int seat = 0; seat < HazariRules::kSeats; ++seat)
           EXPECT_EQ(round.hand(seat).size(), 13u);
         EXPECT_EQ(HazariRules::kSeats, 4);
       }},
      {"You have 30 seconds to arrange them into groups of 3, 3, 3 and 4 cards; Sort arranges "
       "them for you.",
       [] {
         EXPECT_EQ(Hazari_PlayUI::kReadySeconds, 30);
         CardList hand = HazariRules::HazariRound(FullDeck(), 0).hand(1);
         // The names are taken before sorting and both lists are then put in one order, so the
         // comparison shows that Sort neither loses nor doubles a card, whatever arrangement it
         // chooses.
         std::vector<std::string> before = CardNames(hand);
         CardSortingUitility sorting;
         const CardList sorted = sorting.Sort(hand);
         std::vector<std::string> after = CardNames(sorted);
         std::sort(before.begin(), before.end());
         std::sort(after.begin(), after.end());
         EXPECT_EQ(after, before);
         std::vector<size_t> sizes;
         for (const CardList& group : HazariRules::ReArrangeGroup(sorted))
           sizes.push_back(group.size());
         // The order of the sizes counts as well: the group of four comes last.
         EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 3, 4}));
       }},
      {"Each hand, every seat plays a group; the strongest group takes the hand.",
       [] {
         // Each play of the first hand puts down three cards, so the four seats make up the 12
         // cards that the winner takes.
         HazariRules::HazariRound round(FullDeck(), 0);
         for (int play = 0; play < HazariRules::kPlaysPerHand; ++play)
           EXPECT_EQ(round.Play().size(), 3u);
         // The leader is noted before ResolveHand, so that the winner can be compared with who led
         // while the groups were on the table.
         const int leader = round.leadingSeat();
         const HazariRules::HandWon won = round.ResolveHand();
         EXPECT_EQ(won.winner, leader);
         EXPECT_EQ(won.cards.size(), 12u);
       }},
      {"Groups, strongest first: Troy (three of a kind), Color run (a run of one suit), Run, "
       "Color (one suit), Pair, Indi (high cards).",
       [] {
         // From strongest to weakest, each with a lower sum than the next.
         const std::vector<std::pair<std::string, std::string>> kinds = {
             {"L-2 K-2 F-2", "Troy"},  {"C-2 C-3 C-4", "Color run"}, {"L-3 K-4 F-5", "Run"},
             {"F-2 F-7 F-9", "Color"}, {"L-13 K-13 F-3", "Pair"},    {"L-1 K-12 F-10", "Indi"},
         };
         // The sums rise as the kinds get weaker, 6, 9, 12, 18, 29 and 36 with the ace at 14, so a
         // win can only come from the kind. Each pair is played in both orders, because a later
         // group has the advantage in a tie.
         for (size_t i = 0; i < kinds.size(); ++i) {
           EXPECT_EQ(KindName(kinds[i].first), kinds[i].second);
           for (size_t weaker = i + 1; weaker < kinds.size(); ++weaker) {
             EXPECT_EQ(Leader({kinds[i].first, kinds[weaker].first}), 0) << kinds[i].second;
             EXPECT_EQ(Leader({kinds[weaker].first, kinds[i].first}), 1) << kinds[i].second;
           }
         }
       }},
      {"Leader: a stronger kind beats a weaker one; within a kind the higher sum (aces 14, every "
       "card of the group) leads, and a later group that ties takes the lead.",
       [] {
         // Kings with a 2 make 28 and queens with a 5 make 29, so it is the sum that decides
         // between two pairs and not the rank of the pair.
         EXPECT_EQ(Leader({"L-13 K-13 F-2", "L-12 K-12 F-5"}), 1);  // 28, then 29
         EXPECT_EQ(Leader({"L-12 K-12 F-5", "L-13 K-13 F-2"}), 0);  // 29, then 28
         // Both groups make 13 + 13 + 2 = 28, and the later one takes the lead.
         EXPECT_EQ(Leader({"L-13 K-13 F-2", "C-13 F-13 K-2"}), 1);  // a tie
         EXPECT_EQ(Leader({"L-13 K-13 F-12", "C-1 F-1 L-11"}), 1);  // 38, then 39 with aces 14
         // The fourth card counts too: 2 + 3 + 7 + 9 = 21 beats 4 + 7 + 9 = 20, though its first
         // three alone would not.
         EXPECT_EQ(Leader({"F-4 F-7 F-9", "C-2 C-3 C-7 C-9"}), 1);  // 20, then 19 + 2
       }},
      {"Between runs a later one holding A-K-Q always leads, and one holding A-2-3 leads unless "
       "the leading run holds A-K-Q.",
       [] {
         // The special runs work only when they are played later. A-K-Q takes the lead from a run
         // worth 45, but in the next line the 45 played second takes it back by sum.
         EXPECT_EQ(Leader({"L-11 K-12 F-13 C-9", "L-12 K-13 F-1"}), 1);  // 45, then A-K-Q 39
         EXPECT_EQ(Leader({"L-12 K-13 F-1", "L-11 K-12 F-13 C-9"}), 1);  // 39, then 45
         // A-2-3 makes 14 + 2 + 3 = 19 and still passes a run worth 33. Once it leads it is judged
         // by its sum alone, so the 21 below beats it and the 9 does not.
         EXPECT_EQ(Leader({"L-10 K-11 F-12", "L-1 K-2 F-3"}), 1);        // A-2-3 over 33
         EXPECT_EQ(Leader({"L-12 K-13 F-1", "C-1 K-2 F-3"}), 0);         // not over A-K-Q
         EXPECT_EQ(Leader({"L-1 K-2 F-3", "L-6 K-7 F-8"}), 1);           // 19, then 21
         EXPECT_EQ(Leader({"L-1 K-2 F-3", "L-2 K-3 F-4"}), 0);           // 19, then 9
       }},
      {"Card points: ten to ace 10 each, two to nine 5 each, 360 a round.",
       [] {
         for (const CardPtr& card : FullDeck())
           EXPECT_EQ(HazariRules::CardPoints(*card),
                     card->card_value == 1 || card->card_value >= 10 ? 10 : 5)
               << card->card_name;
         // Each suit holds five cards worth 10 and eight worth 5, which makes 90, and four suits
         // make 360.
         EXPECT_EQ(HazariRules::HandPoints(FullDeck()), 360);
         HazariRules::HazariRound round(FullDeck(), 2);
         int total = 0;
         // The hands' points must add up to the whole deck, so each card is counted for exactly
         // one winner, here with a round begun from another seat.
         for (const HazariRules::HandWon& hand : HazariRules::PlayOut(round)) total += hand.points;
         EXPECT_EQ(total, 360);
       }},
      {"The game ends after the round in which a total passes 999; the highest total takes the "
       "pot (ties share it).",
       [] {
         // 999 is not past the limit and 1000 is, so the game goes on at exactly 999.
         EXPECT_FALSE(HazariRules::IsGameOver({999, 990, 0, 500}));
         EXPECT_TRUE(HazariRules::IsGameOver({1000, 990, 0, 500}));
         using Share = std::array<int64_t, HazariRules::kSeats>;
         // Four seats at 100 make a pot of 400: one leader takes it whole, and two with equal
         // totals get 200 each.
         EXPECT_EQ(HazariRules::Share({1005, 990, 0, 500}, 100), (Share{400, 0, 0, 0}));
         EXPECT_EQ(HazariRules::Share({1005, 1005, 0, 500}, 100), (Share{200, 200, 0, 0}));
       }},
  };
  return claims;
}

// Goes from the page to the claims, so a sentence that was added or reworded on the page fails
// until a case exists for it. The traces put the page and the sentence into the message of a check
// that fails inside a claim.
void ExpectEverySentencePlayed(const HowToPlayPage& page, const Claims& claims) {
  SCOPED_TRACE(page.name);
  for (const std::string& sentence : Sentences(page.text)) {
    SCOPED_TRACE(sentence);
    const auto claim = claims.find(sentence);
    // The look-up has to succeed before the claim is run. A missing one ends the check of this
    // page, so its later sentences are not reached until it is found.
    ASSERT_NE(claim, claims.end()) << "a sentence no case plays out";
    claim->second();
  }
}

TEST(HowToPlayPages, EveryGinSentenceHoldsAtTheTable) {
  // The three modes share one table of claims, so a sentence that appears on several pages needs a
  // single case, which is run once for each page.
  for (const char* name : {"straight", "ginrummy", "oklahoma"})
    ExpectEverySentencePlayed(HowToPlayPageNamed(name), GinClaims());
}

TEST(HowToPlayPages, EveryHazariSentenceHoldsAtTheTable) {
  ExpectEverySentencePlayed(HowToPlayPageNamed("hazari"), HazariClaims());
}

TEST(HowToPlayPages, TheCardExamplesShowWhatTheirCaptionsSay) {
  for (const HowToPlayPage& page : HowToPlayPages()) {
    for (const auto& example : page.examples) {
      SCOPED_TRACE(page.name + ": " + example.caption);
      std::string names;
      // Joins the names with single spaces, the form that Cards() splits again.
      for (const std::string& card : example.cards) names += (names.empty() ? "" : " ") + card;
      if (page.name == "hazari") {
        EXPECT_EQ(KindName(names), example.caption);
      } else if (example.caption == "a run" || example.caption == "a set") {
        const CardList cards = Cards(names);
        // One group must come out of the example, and its type tells a run (Pure) from a set
        // (Trio). The type can be read from the first card because the list holds pointers to the
        // cards that were marked.
        EXPECT_EQ(qm::ArrangeUserCard(cards), 1);
        EXPECT_EQ(cards.front()->card_group_type,
                  example.caption == "a run" ? GroupType::Pure : GroupType::Trio);
      } else if (example.caption.rfind("deadwood ", 0) == 0) {
        // "deadwood " is nine characters long, so what follows is the number, compared as text.
        EXPECT_EQ(std::to_string(UserDeadwood(names)), example.caption.substr(9));
      } else {
        // What remains is a single open card, explained by the Oklahoma rules. For K-5 the caption
        // must be "knock at 5, x2": the value sets the limit and the spade adds the doubling.
        const CARD open = *CARD::FromName(names);
        std::string caption =
            "knock at " + std::to_string(qm::KnockLimit(GameMode::oklahoma, open));
        if (qm::IsDoubledRound(GameMode::oklahoma, open)) caption += ", x2";
        EXPECT_EQ(caption, example.caption);
      }
    }
  }
}

}  // namespace
}  // namespace how_to_play_pages_test
