/*
 * Keeps a short history of played deals as JSON text in the preferences, newest first, and hands
 * over one deal number to be replayed. Add reads the list through Load, puts the new round in
 * front and writes it back through Describe. The replay request lives only in memory, so it does
 * not survive a restart.
 */
#include "core/state/RecentDeals.h"

#include <nlohmann/json.hpp>

#include "core/cards/DealNumber.h"
#include "platform/PlayerPrefs.h"

namespace recentdeals {
namespace {

constexpr const char* kKey = "recentDeals";

std::optional<uint32_t>& Replay() {
  static std::optional<uint32_t> deal;
  return deal;
}

}  // namespace

nlohmann::json Describe(const std::vector<RecentDeal>& deals) {
  nlohmann::json list = nlohmann::json::array();
  for (const RecentDeal& d : deals) {
    list.push_back({{"deal", d.deal},
                    {"mode", d.mode},
                    {"players", d.players},
                    {"round", d.round},
                    {"when", d.when},
                    {"winner", d.winner}});
  }
  return list;
}

std::vector<RecentDeal> Load() {
  std::vector<RecentDeal> deals;
  // With exceptions turned off, text that cannot be parsed gives a discarded value; that is no
  // array, so the history comes back empty.
  const nlohmann::json list =
      nlohmann::json::parse(qm::PlayerPrefs::Instance().GetString(kKey, "[]"), nullptr, false);
  if (!list.is_array()) return deals;
  for (const auto& item : list) {
    // The order matters: the entry must be an object holding a whole number before that number is
    // read and tested as a deal.
    if (!item.is_object() || !item.contains("deal") || !item["deal"].is_number_integer() ||
        !deals::IsDealNumber(item["deal"].get<int64_t>()))
      continue;  // a damaged entry is left out, the others stay
    RecentDeal d;
    d.deal = item["deal"].get<uint32_t>();
    d.mode = item.value("mode", "");
    d.players = item.value("players", 2);
    d.round = item.value("round", 1);
    d.when = item.value("when", "");
    d.winner = item.value("winner", "");
    deals.push_back(std::move(d));
    if (deals.size() == kKept) break;
  }
  return deals;
}

void Add(const RecentDeal& round) {
  std::vector<RecentDeal> deals = Load();
  deals.insert(deals.begin(), round);
  // A full list grows to kKept + 1 on the insert, and the cut drops the oldest entry at the end.
  if (deals.size() > kKept) deals.resize(kKept);
  qm::PlayerPrefs::Instance().SetString(kKey, Describe(deals).dump());
  qm::PlayerPrefs::Instance().Commit();
}

void RequestReplay(uint32_t deal) {
  Replay() = deal;
}

std::optional<uint32_t> TakeReplay() {
  // Reading and clearing in one step lets a request serve only once; PendingReplay looks without
  // clearing.
  return std::exchange(Replay(), std::nullopt);
}

std::optional<uint32_t> PendingReplay() {
  return Replay();
}

}  // namespace recentdeals
