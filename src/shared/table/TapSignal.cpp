/*
 * Keeps tap listeners in a list under ids and calls them in turn. The signal owns the list, while
 * a Connection has only a weak reference and its id. Ending a connection erases that id's slot, if
 * the list still exists.
 */
#include "shared/table/TapSignal.h"

#include <algorithm>

namespace qm {

TapSignal::Connection& TapSignal::Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // Ends the old connection first; once its id is overwritten, nothing could remove its
    // listener.
    Reset();
    slots_ = std::exchange(other.slots_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void TapSignal::Connection::Reset() {
  if (auto slots = slots_.lock())
    std::erase_if(*slots, [this](const Slot& slot) { return slot.id == id_; });
  slots_.reset();
  id_ = 0;
}

bool TapSignal::Connection::connected() const {
  const auto slots = slots_.lock();
  return slots && std::any_of(slots->begin(), slots->end(),
                              [this](const Slot& slot) { return slot.id == id_; });
}

TapSignal::Connection TapSignal::Connect(Listener listener) {
  const uint64_t id = nextId_++;
  slots_->push_back({id, std::move(listener)});
  return Connection(slots_, id);
}

void TapSignal::Raise(const std::string& cardName) const {
  // A listener may end connections (its own or another's) while the tap goes round.
  std::vector<uint64_t> ids;
  ids.reserve(slots_->size());
  for (const auto& slot : *slots_) ids.push_back(slot.id);
  // Going by id survives changes to the vector: if listener 1 ends 2, then 2 is skipped and 3
  // still hears the tap.
  for (uint64_t id : ids) {
    auto slot = std::find_if(slots_->begin(), slots_->end(),
                             [id](const Connection::Slot& s) { return s.id == id; });
    if (slot == slots_->end()) continue;
    const Listener listener = slot->listener;  // the slot may go while it runs
    listener(cardName);
  }
}

}  // namespace qm
