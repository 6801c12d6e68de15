// The store links of the rate popup.
#include "game/ui/LinkOpenManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/core/SharedPref.h"
#include "game/services/GAScript.h"

namespace game {

void LinkOpenManager::MoreGamesBtnClicked() {
  eng::Application::OpenURL(SharedPref::MoreGamesUrl);
  // Listeners run after the link request and before the analytics event. RateBtnPressed raises no
  // such event.
  onClickAction.Invoke();
  GAScript::Instance()->SendEvent("More Games Clicked");
}

void LinkOpenManager::RateBtnPressed() {
  eng::Application::OpenURL(SharedPref::RateUsUrl);
  GAScript::Instance()->SendEvent("Rate Us Btn Clicked");
}

// Turns off the whole object, where the main menu shows its popups by enabling a canvas.
void LinkOpenManager::ClosePopup() { gameObject()->SetActive(false); }

}  // namespace game
