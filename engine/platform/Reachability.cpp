/*
 * Works in three steps: the system's interface entries are flattened into plain records, a pure
 * function judges those records, and the service keeps the verdict for the current frame. A forced
 * override answers before the frame check, so it neither reads the interfaces nor disturbs the
 * stored verdict.
 */
#include "engine/platform/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

namespace {

bool IsRoutable(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    return (ip >> 16) != 0xa9fe;  // 169.254.0.0/16 is link-local
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
  }
  return false;  // link-layer entries carry no IP address
}

}  // namespace

NetworkReachability ReachabilityOf(const std::vector<InterfaceAddress>& addresses) {
  const bool any = std::any_of(addresses.begin(), addresses.end(), [](const InterfaceAddress& a) {
    // One entry must meet all four conditions; they are not pooled across entries.
    return a.up && a.running && !a.loopback && a.routable;
  });
  return any ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<InterfaceAddress> ReadInterfaceAddresses() {
  std::vector<InterfaceAddress> out;
  ifaddrs* list = nullptr;
  // A failed read gives an empty list, which ReachabilityOf judges as NotReachable.
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    out.push_back({a->ifa_name ? a->ifa_name : "", (a->ifa_flags & IFF_UP) != 0,
                   (a->ifa_flags & IFF_RUNNING) != 0, (a->ifa_flags & IFF_LOOPBACK) != 0,
                   IsRoutable(a->ifa_addr)});
  }
  // The names were copied into strings above, so the records outlive the list.
  freeifaddrs(list);
  return out;
}

Reachability::Reachability(World& world) : world_(world) {}

NetworkReachability Reachability::Current() {
  switch (override_) {
    case ReachabilityOverride::ForceOffline:
      return NetworkReachability::NotReachable;
    case ReachabilityOverride::ForceOnline:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    case ReachabilityOverride::None:
      break;
  }
  const int64_t frame = world_.time().frameCount();
  if (frame != readInFrame_) {
    read_ = ReachabilityOf(ReadInterfaceAddresses());
    readInFrame_ = frame;
  }
  return read_;
}

}  // namespace eng
