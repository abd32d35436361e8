/*
 * Judges from the local interfaces' flags and addresses whether a network could be used, sending
 * no traffic, unless a forced answer shared by all threads through one atomic settles it first.
 */
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <atomic>

namespace qm {

bool HasReachableInterface(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    const bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    // An interface can be listed without an address, so the null test must come before sa_family
    // is read.
    if (!usable || !entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

namespace {
// -1 asks the system, 0 and 1 are forced answers.
std::atomic<int> forcedReachability{-1};
}  // namespace

void OverrideReachability(std::optional<bool> forced) {
  forcedReachability = forced ? (*forced ? 1 : 0) : -1;
}

bool IsNetworkReachable() {
  if (int forced = forcedReachability; forced >= 0) return forced == 1;
  ifaddrs* interfaces = nullptr;
  // A failed query counts as no network and leaves no list to free.
  if (getifaddrs(&interfaces) != 0) return false;
  const bool reachable = HasReachableInterface(interfaces);
  freeifaddrs(interfaces);
  return reachable;
}

}  // namespace qm
