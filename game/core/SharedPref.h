// Strings every part of the game spells the same way: preference keys, the two store links,
// the supply box's animation states and two object tags. The store links and the privacy-policy
// address are configuration, read once at start-up with LoadLinks.
#pragma once

#include <filesystem>
#include <string>

namespace game {

class SharedPref {
 public:
  // Preference keys. The two one-time flags hold the text "true" once set; the switches hold
  // 1 (on) or 0 (off), default 1.
  static inline const std::string PrivacyPolicyShown = "PrivacyPolicyShown";
  static inline const std::string CashAmount = "CashAmount";
  static inline const std::string RatePopupShown = "RatePopupShown";
  static inline const std::string CurrentLevel = "CurrentLevel";
  static inline const std::string MusicOn = "MusicOn";
  static inline const std::string SoundOn = "SoundOn";

  // The developer's page and the game's page in the app store, and the privacy-policy
  // address; empty until LoadLinks.
  static inline std::string MoreGamesUrl;
  static inline std::string RateUsUrl;
  static inline std::string PrivacyPolicyUrl;

  // Animation states of the supply box in the player's hands.
  static inline const std::string BoxOpen = "BoxOpen";
  static inline const std::string BoxClose = "BoxClose";

  // Object tags: what can be dragged, and the shelf spots that take a dropped product.
  static inline const std::string Pickable = "Pickable";
  static inline const std::string Dropable = "Dropable";

  // Reads the links from a JSON object with the http(s) addresses "developerPage", "gamePage"
  // and "privacyPolicy". On a bad file logs what is wrong and where, keeps the links as they were and
  // returns false.
  static bool LoadLinks(const std::filesystem::path& file);

  // A one-time flag counts as set only when its stored text is exactly "true".
  static bool IsFlagSet(const std::string& key);
  static void SetFlag(const std::string& key);
};

}  // namespace game
