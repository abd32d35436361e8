#pragma once

#include <vector>

#include "core/cards/Card.h"

// The outcome of one validity test: whether `list`, the group tested, is that combination.
struct GroupVerifyHazari {
  bool isValid = false;
  CardList list;
};

// Arranges a Hazari hand: extracts combinations kind by kind, strongest first, and returns the
// hand group after group. The same extraction passes, run over a copy of a group, are the
// validity tests of the classifier.
//
// Inside the passes an ace is 14, except in an ace-low pass which rewrites it to 1. The cards are
// shared with the rest of the table, so every pass leaves every ace at 14 when it returns.
class CardSortingUitility {
 public:
  // Consumes `carsListHazari` (it is empty on return) and returns its cards in group order,
  // each marked with its 1-based `group_no` and its group's `hcard_group_type`.
  CardList Sort(CardList& carsListHazari);

  // Each pass commits combinations found among the still unplaced cards of `list`, marks their
  // cards, removes them from `list` and appends the groups to `_allPossibleCars`.
  void MakeTrio(CardList& list);
  void MakePureSequence(CardList& list);
  void MakeImPureSequence(CardList& list);  // leaves `list` ordered by value, then suit
  void MakeColor(CardList& list);
  void MakePair(CardList& list);
  void MakeHighCards(CardList& list);

  // Validity tests. A 3-card group is valid when it is the combination; a 4-card group when
  // three of its cards are. Trio and pair reorder `group` by value, then suit.
  static GroupVerifyHazari isValidTrio(CardList& group);
  static GroupVerifyHazari isValidPureSequence(const CardList& group);
  static GroupVerifyHazari isValidImpureSequence(const CardList& group);
  static GroupVerifyHazari isValidColor(const CardList& group);
  static GroupVerifyHazari isValidPair(CardList& group);

  static void ResetA14To1(const CardList& cards);
  static void ResetA1To14(const CardList& cards);

  // The groups found by the current Sort, in output order.
  std::vector<CardList> _allPossibleCars;

 private:
  using RunPass = void (*)(CardList& list, std::vector<CardList>& found);

  void RunAceLowThenAceHigh(CardList& list, RunPass pass);
  void PlaceLeftovers(CardList& hand);
  void LogArrangement() const;
};
