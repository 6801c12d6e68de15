// Whether the network is reachable, read from the machine's network interfaces: some interface
// that is up and running, not the loopback, with a routable IPv4 or IPv6 address counts as
// reachable by local area network. It tells that a network is up, not that a server answers.
// A setting forces offline or online (tests, and staging an offline start); otherwise the
// interfaces are read at most once per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class World;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class ReachabilityOverride { None, ForceOffline, ForceOnline };

// One address of an interface, as getifaddrs reports it.
struct InterfaceAddress {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool routable = false;  // an IPv4 or IPv6 address that is not link-local
};

NetworkReachability ReachabilityOf(const std::vector<InterfaceAddress>& addresses);
std::vector<InterfaceAddress> ReadInterfaceAddresses();

class Reachability {
 public:
  explicit Reachability(World& world);

  NetworkReachability Current();
  void SetOverride(ReachabilityOverride value) { override_ = value; }
  ReachabilityOverride override() const { return override_; }

 private:
  World& world_;
  ReachabilityOverride override_ = ReachabilityOverride::None;
  int64_t readInFrame_ = -1;
  NetworkReachability read_ = NetworkReachability::NotReachable;
};

}  // namespace eng
