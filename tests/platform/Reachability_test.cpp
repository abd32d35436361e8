/*
 * Checks HasReachableInterface against hand-built interface lists, so the outcome does not depend
 * on the network of the machine running the tests. Each table row gives flags and address
 * families, which InterfaceList turns into a linked ifaddrs chain. Entries must be added before
 * head() is called, because that call does the linking.
 */
#include "platform/Reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace qm {
namespace {

// Builds interface lists shaped like the ones getifaddrs returns.
class InterfaceList {
 public:
  void Add(unsigned flags, int family) {
    auto& address = addresses_.emplace_back();
    address.ss_family = static_cast<sa_family_t>(family);
    ifaddrs& entry = entries_.emplace_back();
    entry.ifa_name = const_cast<char*>("test0");
    entry.ifa_flags = flags;
    // A negative family such as kNoAddress gives a null ifa_addr, which getifaddrs may also return
    // for an interface without an address.
    entry.ifa_addr = family < 0 ? nullptr : reinterpret_cast<sockaddr*>(&address);
  }
  const ifaddrs* head() {
    // The last entry keeps the null ifa_next from its value-initialization, which ends the list.
    for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
    return entries_.empty() ? nullptr : &entries_.front();
  }
  InterfaceList() {
    // Entries hold raw pointers into addresses_, so neither vector may reallocate: a list takes at
    // most 8 entries.
    entries_.reserve(8);
    addresses_.reserve(8);
  }

 private:
  std::vector<ifaddrs> entries_;
  std::vector<sockaddr_storage> addresses_;
};

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;
constexpr int kNoAddress = -1;

TEST(ReachabilityTest, NeedsAnUpRunningNonLoopbackInterfaceWithAnIpAddress) {
  struct Entry {
    unsigned flags;
    int family;
  };
  struct Case {
    std::vector<Entry> entries;
    bool reachable;
    const char* why;
  };
  const Case cases[] = {
      {{}, false, "no interfaces"},
      {{{kUpRunning | IFF_LOOPBACK, AF_INET}, {kUpRunning | IFF_LOOPBACK, AF_INET6}},
       false,
       "loopback only"},
      {{{kUpRunning, AF_INET}}, true, "IPv4"},
      {{{kUpRunning, AF_INET6}}, true, "IPv6"},
      {{{IFF_UP, AF_INET}}, false, "up but no carrier"},
      {{{IFF_RUNNING, AF_INET}}, false, "administratively down"},
      {{{kUpRunning, AF_PACKET}}, false, "link layer entry only"},
      {{{kUpRunning, kNoAddress}}, false, "no address"},
      {{{kUpRunning | IFF_LOOPBACK, AF_INET}, {IFF_UP, AF_INET6}, {kUpRunning, AF_INET}},
       true,
       "a good interface after bad ones"},
  };
  for (const Case& c : cases) {
    InterfaceList list;
    for (const Entry& entry : c.entries) list.Add(entry.flags, entry.family);
    EXPECT_EQ(HasReachableInterface(list.head()), c.reachable) << c.why;
  }
}

}  // namespace
}  // namespace qm
