/*
 * Keeps a capped list of chip balances as JSON text in the player preferences. Add loads the list,
 * appends one balance and writes the whole list back.
 */
#include "core/state/BalanceHistory.h"

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"

namespace balancehistory {
namespace {
constexpr const char* kKey = "balanceHistory";
}  // namespace

std::vector<int64_t> Load() {
  std::vector<int64_t> balances;
  // Parse exceptions are off, so damaged text yields a value that is not an array.
  const nlohmann::json list =
      nlohmann::json::parse(qm::PlayerPrefs::Instance().GetString(kKey, "[]"), nullptr, false);
  if (!list.is_array()) return balances;  // a damaged list starts the chart again
  for (const auto& value : list)
    if (value.is_number_integer() && value.get<int64_t>() >= 0)
      balances.push_back(value.get<int64_t>());
  // Drops from the front, where the oldest are: of 103 stored balances the first 3 go.
  if (balances.size() > kKept) balances.erase(balances.begin(), balances.end() - kKept);
  return balances;
}

void Add(int64_t chips) {
  std::vector<int64_t> balances = Load();
  balances.push_back(chips);
  // Load returns at most kKept entries, so this removes at most one.
  if (balances.size() > kKept) balances.erase(balances.begin(), balances.end() - kKept);
  qm::PlayerPrefs::Instance().SetString(kKey, nlohmann::json(balances).dump());
}

}  // namespace balancehistory
