/*
 * Checks how network reachability is worked out from a list of interface addresses, and how an
 * override replaces that answer. The table gives made-up lists to ReachabilityOf, while the later
 * tests read the interfaces of the machine they run on. One interface that is up, running,
 * routable and not loopback is enough to count as reachable.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Application.h"
#include "support/WorldFixture.h"

namespace {

using eng::InterfaceAddress;
using eng::NetworkReachability;
using eng::ReachabilityOverride;

struct InterfaceCase {
  const char* what;
  std::vector<InterfaceAddress> addresses;
  NetworkReachability expected;
};

// The fourth value is the loopback flag, the only flag in which these two differ.
const InterfaceAddress kLoopback{"lo", true, true, true, true};
const InterfaceAddress kWired{"eth0", true, true, false, true};

// Works on its own copy, so the shared constants stay as they are; the name and the loopback flag
// are kept.
InterfaceAddress With(InterfaceAddress a, bool up, bool running, bool routable) {
  a.up = up;
  a.running = running;
  a.routable = routable;
  return a;
}

TEST(Reachability, ComesFromAnInterfaceThatIsUpRunningAndAddressed) {
  const InterfaceCase cases[] = {
      {"no interfaces", {}, NetworkReachability::NotReachable},
      {"loopback only", {kLoopback}, NetworkReachability::NotReachable},
      {"wired and loopback", {kLoopback, kWired}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"wired but down", {kLoopback, With(kWired, false, false, true)}, NetworkReachability::NotReachable},
      {"wired without link", {With(kWired, true, false, true)}, NetworkReachability::NotReachable},
      {"wired with a link-local address only",
       {With(kWired, true, true, false)},
       NetworkReachability::NotReachable},
      {"one of two interfaces up",
       {With(kWired, false, false, true), InterfaceAddress{"wlan0", true, true, false, true}},
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::ReachabilityOf(c.addresses), c.expected) << c.what;
}

TEST(Reachability, ReadsTheLoopbackOfThisMachineAsLoopback) {
  const auto addresses = eng::ReadInterfaceAddresses();
  // "lo" is the name Linux gives its loopback interface, so this test depends on the machine it
  // runs on.
  const bool loopbackSeen = std::any_of(addresses.begin(), addresses.end(), [](const InterfaceAddress& a) {
    return a.name == "lo" && a.loopback;
  });
  EXPECT_TRUE(loopbackSeen);
}

class ReachabilityOverrideTest : public test::WorldTest {};

TEST_F(ReachabilityOverrideTest, ForcedOfflineAndOnlineOverrideTheInterfaces) {
  auto& reachability = world().Service<eng::Reachability>();
  reachability.SetOverride(ReachabilityOverride::ForceOffline);
  EXPECT_EQ(eng::Application::internetReachability(), NetworkReachability::NotReachable);
  reachability.SetOverride(ReachabilityOverride::ForceOnline);
  EXPECT_EQ(eng::Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  reachability.SetOverride(ReachabilityOverride::None);
  // Without an override the answer varies from machine to machine, so the expected value is worked
  // out from the same interfaces instead of being fixed.
  EXPECT_EQ(eng::Application::internetReachability(), eng::ReachabilityOf(eng::ReadInterfaceAddresses()));
}

}  // namespace
