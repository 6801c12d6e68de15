// The animation state names that code plays and scenes set as starting states. Every
// character's animation controller has these states. Kept as strings made once, so playing one
// copies nothing new.
#pragma once

#include <string>

namespace game {

struct AiAnimationNames {
  static inline const std::string Idle = "Idle";
  static inline const std::string Walking_Fast = "Walking_Fast";
  static inline const std::string Walking_InStyle = "Walking_InStyle";
  static inline const std::string CashGiving = "CashGiving";
  static inline const std::string Dancing = "Dancing";
  static inline const std::string Sit_nType = "Siting&Type";
  static inline const std::string LookingAroundStanding = "LookingAroundStanding";
  static inline const std::string Surprised = "Surprised";
  static inline const std::string SadlySitting = "SadlySitting";
  static inline const std::string LookingAroundNervious = "LookingAroundNervious";
};

}  // namespace game
