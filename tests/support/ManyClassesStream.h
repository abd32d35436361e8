#pragma once

// A crafted saved-game stream that makes a reader look classes up many times: `classes`
// system classes without members, each described once, then `records` class records that all
// refer to the first description. The stream is well formed; its root is the first record.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> ManyClassesStream(int32_t classes, int32_t records) {
  std::vector<uint8_t> bytes;
  auto i32 = [&](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
  };
  auto text = [&](const std::string& value) {  // shorter than 128 bytes: a one-byte length
    bytes.push_back(static_cast<uint8_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
  };
  bytes.push_back(0);  // the header: root 1, header id -1, version 1.0
  i32(1), i32(-1), i32(1), i32(0);
  int32_t id = 1;
  for (int32_t i = 0; i < classes; ++i) {
    bytes.push_back(4);  // a system class with its members and their types: none
    i32(id++);
    text("C" + std::to_string(i));
    i32(0);
  }
  for (int32_t i = 0; i < records; ++i) {
    bytes.push_back(1);  // a class record laid out as an earlier one
    i32(id++);
    i32(1);
  }
  bytes.push_back(11);  // the message end
  return bytes;
}

}  // namespace testsupport
