/*
 * Replays the user's recorded turns against the coach and words the differences. JudgeTurn checks
 * each turn in three stages, an early knock, the pick, then the discard, and stops at the first
 * that differs, so a turn yields at most one better play. ReviewText then joins the collected
 * lines for display.
 */
#include "gin/rules/GinTurnReview.h"

#include <cmath>
#include <cstdio>

namespace qm::gin_bits {
namespace {

std::string Points(double points) {
  char text[32];
  // An expected deadwood is an average: 12.04 prints as "12", 12.3 as "about 12.3".
  if (std::fabs(points - std::round(points)) < 0.05) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(points)));
  } else {
    std::snprintf(text, sizeof text, "about %.1f", points);
  }
  return text;
}

std::string Prefix(int turn) {
  return "Turn " + std::to_string(turn) + ": ";
}

bool Took(RobotPick pick) {
  // Passing and drawing both count as not taking, so a difference between those two is not
  // reported.
  return pick == RobotPick::TakeOpen;
}

// The deadwood the user's own turn left.
int UserDeadwood(const GinTurnRecord& record) {
  CardBits hand = record.view.hand;
  // The card that came in is added before the discard is removed, so drawing a card and throwing
  // it straight back leaves the starting hand. After a pass the hand counts as it stood.
  if (record.cameIn != kNoCard) hand |= Bit(record.cameIn);
  if (record.discard != kNoCard) hand &= ~Bit(record.discard);
  return MinDeadwood(hand);
}

void JudgeTurn(const GinTurnRecord& record, std::vector<GinBetterPlay>& plays) {
  GinTurnView view = record.view;
  // A copied record's view can still point at the seen cards of the record it came from, so the
  // pointer is set to this record's own before the view is used.
  view.seen = &record.seen;
  const CoachAdvice start = Advise(view);
  // Knocking is judged on the hand as it stood at the start, before any pick.
  const int standing = MinDeadwood(view.hand);
  // A knock limit of 0 skips this check altogether.
  if (view.knockLimit > 0 && standing <= view.knockLimit && KnockIsWise(standing, view) &&
      !record.declared) {
    plays.push_back({record.turn,
                     Prefix(record.turn) + (standing == 0 ? "go gin" : "knock") +
                         " at the start, with deadwood " + std::to_string(standing) + ".",
                     0});
    return;
  }
  const int user = UserDeadwood(record);
  const bool coachTakes = start.pick == CoachPick::TakeOpen;
  if (coachTakes != Took(record.pick)) {
    // A take has a known result, the plan's deadwood; without one only the average over the unseen
    // cards can be compared.
    const double coach = coachTakes ? start.plan.deadwoodPoints
                                    : ExpectedDeadwoodAfterDraw(view.hand, view.Unseen());
    // With 12.3 for the coach and 15 for the user, the play is listed as saving 2.7. A different
    // pick that left the user no worse off is not listed.
    if (coach < user) {
      const std::string open = SpokenCard(view.openCard);
      const std::string what =
          coachTakes ? "take the " + open + " and discard the " + SpokenCard(start.discard)
                     : (view.openCardPhase ? "pass" : "draw") +
                           std::string(" instead of taking the ") + open;
      plays.push_back({record.turn,
                       Prefix(record.turn) + what + ": deadwood " + Points(coach) + " instead of " +
                           std::to_string(user) + ".",
                       user - coach});
    }
    // After a different pick the coach's discard would belong to another hand, so the user's
    // discard is not judged.
    return;
  }
  if (record.cameIn == kNoCard || record.discard == kNoCard) return;
  GinTurnView drawn = view;
  // The coach is asked again, now with the card the user really got.
  drawn.hand |= Bit(record.cameIn);
  drawn.cardTaken = true;
  drawn.takenCard = Took(record.pick) ? record.cameIn : kNoCard;
  const CoachAdvice discard = Advise(drawn);
  // Another discard that leaves equal deadwood is not reported.
  if (discard.discard != record.discard && discard.plan.deadwoodPoints < user) {
    plays.push_back({record.turn,
                     Prefix(record.turn) + "discard the " + SpokenCard(discard.discard) +
                         " instead of the " + SpokenCard(record.discard) + ": deadwood " +
                         std::to_string(discard.plan.deadwoodPoints) + " instead of " +
                         std::to_string(user) + ".",
                     static_cast<double>(user - discard.plan.deadwoodPoints)});
  }
}

}  // namespace

std::vector<GinBetterPlay> ReviewTurns(const std::vector<GinTurnRecord>& turns) {
  std::vector<GinBetterPlay> plays;
  for (const GinTurnRecord& record : turns) JudgeTurn(record, plays);
  return plays;
}

std::string ReviewText(const std::vector<GinBetterPlay>& plays, size_t most) {
  if (plays.empty()) return "You played every turn as the coach would.";
  std::string text;
  for (size_t i = 0; i < plays.size() && i < most; ++i)
    text += (text.empty() ? "" : "\n") + plays[i].text;
  // With 5 plays and most at 3, three lines are followed by "And 2 more."
  if (plays.size() > most) text += "\nAnd " + std::to_string(plays.size() - most) + " more.";
  return text;
}

}  // namespace qm::gin_bits
