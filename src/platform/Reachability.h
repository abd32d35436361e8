#pragma once

struct ifaddrs;

namespace qm {

// Whether the machine has a network it could reach the internet through: an interface that is up
// and running, not loopback, with an IPv4 or IPv6 address. Says nothing about whether a given
// host answers.
bool IsNetworkReachable();

// An app run without network (the headless back end, tests) reports no reachability at all, so
// nothing it does ever leaves the machine.
void SetNetworkAllowed(bool allowed);

// The same judgement over an interface list as getifaddrs returns it.
bool HasReachableInterface(const ifaddrs* interfaces);

}  // namespace qm
