#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// The tap a table broadcasts to the cards of the hand (the card tapped, or "" for none): every
// listener decides for itself whether to lift or lower. A listener holds its Connection; the
// connection ends when the listener drops or resets it, so no card is called after it is gone,
// and a connection that outlives its signal ends quietly.
class TapSignal {
 public:
  using Listener = std::function<void(const std::string& cardName)>;

  class Connection {
   public:
    Connection() = default;
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset();
    bool connected() const;

   private:
    friend class TapSignal;
    struct Slot {
      uint64_t id;
      Listener listener;
    };
    using Slots = std::vector<Slot>;
    Connection(std::weak_ptr<Slots> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}

    std::weak_ptr<Slots> slots_;
    uint64_t id_ = 0;
  };

  // Listeners hear a tap in the order they connected.
  [[nodiscard]] Connection Connect(Listener listener);
  // Calls each listener connected when the tap began and still connected when its turn comes.
  void Raise(const std::string& cardName) const;
  size_t listenerCount() const { return slots_->size(); }

 private:
  std::shared_ptr<Connection::Slots> slots_ = std::make_shared<Connection::Slots>();
  uint64_t nextId_ = 1;
};

}  // namespace qm
