#pragma once

#include <fstream>
#include <string>

namespace qm::testing {

// True when process `pid` ("self": this one) has mapped a file whose name starts with `prefix`
// (say "libcurl.so"), as the loader does for every shared library it opens.
inline bool LibraryMapped(const std::string& prefix, const std::string& pid = "self") {
  std::ifstream maps("/proc/" + pid + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.rfind('/');
    if (slash != std::string::npos && line.compare(slash + 1, prefix.size(), prefix) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace qm::testing
