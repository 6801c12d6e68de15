// The click effect of a button.
#include "game/ui/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/AudioController.h"

namespace game {

// Connects the click of the button on the same object to the shared audio controller; without a
// button it logs an error and attaches nothing.
void ButtonSound::Awake() {
  myButton = GetComponent<eng::Button>();
  if (!myButton) {
    eng::Log::Error("ButtonSound on '" + gameObject()->name() + "' needs a Button on the same object.");
    return;
  }
  myButton->onClick.AddListener([this] { PlayButtonClick(); });
}

// PlaySfx checks the sound switch itself, so no test is needed here.
void ButtonSound::PlayButtonClick() { AudioController::Instance()->PlaySfx(ClipName::buttonClick); }

}  // namespace game
