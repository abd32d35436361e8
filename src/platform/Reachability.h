#pragma once

#include <optional>

struct ifaddrs;

namespace qm {

// Whether the machine has a network it could reach the internet through: an interface that is up
// and running, not loopback, with an IPv4 or IPv6 address. Says nothing about whether a given
// host answers.
bool IsNetworkReachable();

// Replaces the system's answer: false for a run that must stay off the network (the headless back
// end), true for tests that serve the network themselves on loopback; nothing restores the
// system's view.
void OverrideReachability(std::optional<bool> forced);

// The same judgement over an interface list as getifaddrs returns it.
bool HasReachableInterface(const ifaddrs* interfaces);

}  // namespace qm
