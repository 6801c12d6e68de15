// The advertisement button: wired to its own button on load, hidden without a link.
#include "game/services/CustomeAdBtn.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace game {

void CustomeAdBtn::Awake() {
  clickableBtnComponent = GetComponent<eng::Button>();
  if (clickableBtnComponent) clickableBtnComponent->onClick.AddListener([this] { AdBtnClicked(); });
}

void CustomeAdBtn::OnEnable() {
  if (adUrlAndroid.empty()) gameObject()->SetActive(false);
}

void CustomeAdBtn::AdBtnClicked() { eng::Application::OpenURL(adUrlAndroid); }

}  // namespace game
