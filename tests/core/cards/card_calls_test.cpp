/*
 * Calls the card functions by name through the shared call registry, passing JSON arrays and
 * comparing JSON results. Registration runs once for the suite, before any test looks up a name,
 * and unusable arguments surface as std::invalid_argument.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/cards/Deck.h"
#include "engine/driver/CallRegistry.h"

namespace {

using qm::Json;

class CardCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCardCalls(); }
  static Json Call(const std::string& fn, const Json& args) {
    return qm::CallRegistry::Instance().Call(fn, args);
  }
};

TEST_F(CardCalls, SetCardDetailReportsNameSuitAndValue) {
  EXPECT_EQ(Call("CARD.setCardDetail", Json::array({"F-12"})),
            (Json{{"card_name", "F-12"}, {"card_type", 3}, {"card_value", 12}}));
  EXPECT_EQ(Call("CARD.setCardDetail", Json::array({"K-1"}))["card_type"], 1);
  EXPECT_THROW(Call("CARD.setCardDetail", Json::array()), std::invalid_argument);
}

TEST_F(CardCalls, SortsTakeTheNamesBareOrWrapped) {
  const Json hand = {"K-9", "L-3", "K-2", "C-3"};
  // Suits rank L, K, C here, with values rising inside a suit; sorted by value first, the tie
  // between L-3 and C-3 falls back to that suit order.
  const Json bySuit = {"L-3", "K-2", "K-9", "C-3"};
  const Json byValue = {"K-2", "L-3", "C-3", "K-9"};
  EXPECT_EQ(Call("GS.SortByValueColor", hand), bySuit);
  EXPECT_EQ(Call("GS.SortCardTypeValue", Json::array({hand})), bySuit);
  EXPECT_EQ(Call("GS.SortbyValue", hand), byValue);
  EXPECT_EQ(Call("GS.SortCardValueType", Json::array({hand})), byValue);
}

TEST_F(CardCalls, SortsRejectWhatIsNotACard) {
  // Covers an unknown suit, values outside 1 to 13, a missing dash, a leading zero, a number among
  // the names, and a bare string in place of a list.
  for (const Json& bad : {Json{"K-9", "Z-3"}, Json{"K-14"}, Json{"K-0"}, Json{"K9"}, Json{"K-09"},
                          Json{"K-9", 4}, Json("K-9")}) {
    EXPECT_THROW(Call("GS.SortbyValue", bad), std::invalid_argument) << bad.dump();
  }
}

}  // namespace
