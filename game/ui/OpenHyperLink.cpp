// Link taps in the privacy text.
#include "game/ui/OpenHyperLink.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/core/SharedPref.h"

namespace game {

void OpenHyperLink::Awake() {
  if (privacyAndroid.empty()) privacyAndroid = SharedPref::PrivacyPolicyUrl;
}

void OpenHyperLink::OnPointerClick(const eng::PointerEventData&) {
  // Screen-space text is hit-tested in screen pixels; camera_forCamSpace stays for a canvas
  // drawn through a camera, which this game does not use for its text.
  if (!textComponent) return;
  const eng::Vec2 pointer = world().Service<eng::Input>().pointerPosition();
  if (!textComponent->LinkAt(pointer)) return;
  eng::Application::OpenURL(privacyAndroid);
  onClick.Invoke();
}

}  // namespace game
