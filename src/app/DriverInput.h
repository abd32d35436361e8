#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

// A file descriptor read in blocks for the driver's command lines. Unlike std::cin tied to stdio,
// it reads whatever has arrived in one call, and it hands out whole lines only: in_avail() > 0
// means a whole command is already waiting, so the driver may hold its answer back until it has
// answered that one too. An unfinished line waits here for its end (a line longer than the
// buffer goes out in parts). Input ends, too, once `stopFd` (when given) becomes readable.
class DriverInput : public std::streambuf {
 public:
  explicit DriverInput(int fd, int stopFd = -1) : fd_(fd), stopFd_(stopFd) {}

 protected:
  int_type underflow() override;

 private:
  // Reads more after the bytes held; false at the end of input or on an error.
  bool ReadMore();

  int fd_;
  int stopFd_;
  std::array<char, 1 << 16> buffer_{};
  size_t filled_ = 0;  // bytes in the buffer
  size_t shown_ = 0;   // of those, the whole lines handed out to the get area
};
