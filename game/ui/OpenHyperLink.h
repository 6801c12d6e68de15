// Opens the privacy-policy address when a link inside its text is tapped; a tap elsewhere on the
// text does nothing. Sits on the text's object and takes its clicks. An empty `privacyAndroid`
// takes the configured address (SharedPref::PrivacyPolicyUrl) on load.
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace game {

class OpenHyperLink : public eng::Component, public eng::PointerHandler {
 public:
  eng::Ref<eng::Text> textComponent;
  eng::Ref<eng::Camera> camera_forCamSpace;  // empty for a screen-space canvas
  eng::Event<> onClick;  // raised after the link has been opened
  std::string privacyAndroid;
  std::string privacyIos;  // carried; nothing reads it

  void OnPointerClick(const eng::PointerEventData& eventData) override;

 protected:
  void Awake() override;
};

}  // namespace game
