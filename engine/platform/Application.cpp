/*
 * Forwards each call to a service of whichever world is current at that moment, so nothing is
 * cached here.
 */
#include "engine/platform/Application.h"

#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"

namespace eng {

void Application::OpenURL(const std::string& url) { World::Current().Service<UrlService>().Open(url); }

NetworkReachability Application::internetReachability() {
  return World::Current().Service<Reachability>().Current();
}

}  // namespace eng
