// Facts about the running application that game code asks for: which platform it runs on.
// Desktop builds report the desktop platform; tests and demos may pose as a phone platform.
#pragma once

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  static RuntimePlatform platform() { return platform_; }
  static void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
};

}  // namespace eng
