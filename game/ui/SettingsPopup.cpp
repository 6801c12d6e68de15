// The sound and music switches of the settings popup.
#include "game/ui/SettingsPopup.h"

#include "game/core/AdRequests.h"
#include "game/ui/AudioController.h"

namespace game {

void SettingsPopup::OnEnable() {
  AudioController* audio = AudioController::Instance();
  // Shown without notifying, so showing the switches saves nothing.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(audio->soundOn);
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(audio->musicOn);
}

void SettingsPopup::Start() {
  if (soundToggle) soundToggle->onValueChanged.AddListener([](bool on) { AudioController::Instance()->SetSound(on); });
  if (musicToggle) musicToggle->onValueChanged.AddListener([](bool on) { AudioController::Instance()->SetMusic(on); });
}

void SettingsPopup::ShowAdOnCLose() { AdRequests::Current().ShowInterAds(); }

}  // namespace game
