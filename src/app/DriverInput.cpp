/*
 * underflow() drops the bytes already read, then calls ReadMore() until the buffer holds a
 * newline, is full or the input ends; shown_ and filled_ carry the unfinished tail from one call
 * to the next.
 */
#include "app/DriverInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool DriverInput::ReadMore() {
  if (stopFd_ >= 0) {
    pollfd watched[] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    int ready;
    do {
      ready = ::poll(watched, 2, -1);
    } while (ready < 0 && errno == EINTR);
    // The stop wins when both are ready, so input still waiting in fd_ is left unread.
    if (watched[1].revents & POLLIN) return false;
  }
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + filled_, buffer_.size() - filled_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  filled_ += static_cast<size_t>(got);
  return true;
}

DriverInput::int_type DriverInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // The unfinished line after those handed out moves to the front.
  std::memmove(buffer_.data(), buffer_.data() + shown_, filled_ - shown_);
  filled_ -= shown_;
  shown_ = 0;
  for (;;) {
    const void* lastEnd = memrchr(buffer_.data(), '\n', filled_);
    if (lastEnd) {
      // With "ab\ncd" held, shown_ becomes 3 and "cd" stays behind for the next call.
      shown_ = static_cast<size_t>(static_cast<const char*>(lastEnd) - buffer_.data()) + 1;
      break;
    }
    if (filled_ == buffer_.size() || !ReadMore()) {
      shown_ = filled_;  // a line longer than the buffer, or the last one without its end
      break;
    }
  }
  if (shown_ == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + shown_);
  return traits_type::to_int_type(*gptr());
}
