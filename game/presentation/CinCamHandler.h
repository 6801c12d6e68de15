// The one place that changes cinematic shots, turns the cinematic view on and off, and fades
// the whole screen to a cover and back. Shots are virtual cameras; the camera blender on the
// cinematic camera makes the most recently activated one live and blends to it over its default
// blend time, which each shot change sets. The cover is an opacity group above all other UI
// that swallows touches while it blocks; the scene opens fully covered and blocked.
#pragma once

#include "engine/camera/CameraBlender.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Singleton.h"

namespace game {

class CinCamHandler : public Singleton<CinCamHandler> {
 public:
  eng::Ref<eng::CameraBlender> mainBrainCam;
  // Stands in for the player's viewpoint when the cinematic view opens.
  eng::Ref<eng::GameObject> defaultVirtualCam;
  float fadedela = 0.2f;      // seconds the cover stays before ShowScreenShift fades it out
  float fadeDuration = 0.5f;  // seconds of each fade
  eng::Ref<eng::CanvasGroup> screenFader;
  // The shot switched on last through this handler.
  eng::Ref<eng::GameObject> previousCinCam;

  float FadeDuration() const { return fadeDuration; }

  // Blends to `camToEnable` over `timeToTransition` seconds (0 cuts).
  void SetCinCam(eng::GameObject* camToEnable, float timeToTransition);
  void DisableLastCam();
  void SetCamBrainState(bool v);
  void PlaceCameraBrainTo(const eng::Transform& newTransform);
  // Fades to the cover over fadeDuration, holds it `fadeEndDuration` seconds, then runs
  // ShowScreenShift: fadeDuration + fadeEndDuration + fadedela + fadeDuration in all.
  void FadeScreen(float fadeEndDuration);
  // From a full cover: after fadedela, fades it out over fadeDuration, then lets touches pass.
  void ShowScreenShift();
  void ScreenFadeBlock(bool v);

  void OnEnable() override;
};

}  // namespace game
