// Facts about the running application and the system services game code asks for: which
// platform it runs on (desktop builds report the desktop platform; tests and demos may pose as a
// phone platform), opening a link outside the game, and whether the network is reachable. The
// services belong to the current world (UrlService, Reachability).
#pragma once

#include <string>

#include "engine/platform/Reachability.h"

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  static RuntimePlatform platform() { return platform_; }
  static void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  // Hands the link to the system (browser or store app) and returns at once; a link that is
  // not web or app-store is refused with an error logged. Nothing is reported back.
  static void OpenURL(const std::string& url);
  static NetworkReachability internetReachability();

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
};

}  // namespace eng
