#pragma once

#include <array>
#include <streambuf>

// A file descriptor read in blocks for the driver's command lines. Unlike std::cin tied to stdio,
// it reads whatever has arrived in one call, and what is buffered shows in in_avail(): the
// driver holds its answers back while further commands are already waiting.
class DriverInput : public std::streambuf {
 public:
  explicit DriverInput(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 1 << 16> buffer_{};
};
