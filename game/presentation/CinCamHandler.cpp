// Shot changes, the cinematic view and the full-screen fades.
#include "game/presentation/CinCamHandler.h"

#include "engine/ui/UiTweens.h"
#include "game/presentation/BillBoard_LookatCam.h"

namespace game {

void CinCamHandler::OnEnable() {
  ScreenFadeBlock(true);
  if (screenFader) screenFader->alpha = 1;
}

void CinCamHandler::SetCinCam(eng::GameObject* camToEnable, float timeToTransition) {
  if (mainBrainCam) mainBrainCam->defaultBlendTime = timeToTransition;
  if (camToEnable) camToEnable->SetActive(true);
  // The same shot again stays on: switching it off as the last one would leave no live shot.
  if (previousCinCam != camToEnable) DisableLastCam();
  previousCinCam = camToEnable;
}

void CinCamHandler::DisableLastCam() {
  if (previousCinCam) previousCinCam->SetActive(false);
}

void CinCamHandler::SetCamBrainState(bool v) {
  if (v) {
    if (defaultVirtualCam) defaultVirtualCam->SetActive(true);
    previousCinCam = defaultVirtualCam;
    BillBoard_LookatCam::RaiseUpdateMainCamera();
  } else {
    DisableLastCam();
    previousCinCam = nullptr;
  }
  if (!mainBrainCam) return;
  // Already on, it would cut to the next shot: the view opens on the player's viewpoint.
  if (v && mainBrainCam->gameObject()->activeSelf()) mainBrainCam->OpenOnLiveShot();
  mainBrainCam->gameObject()->SetActive(v);
}

void CinCamHandler::PlaceCameraBrainTo(const eng::Transform& newTransform) {
  if (defaultVirtualCam) defaultVirtualCam->transform().SetPositionAndRotation(newTransform.position(),
                                                                                newTransform.rotation());
}

void CinCamHandler::FadeScreen(float fadeEndDuration) {
  ScreenFadeBlock(true);
  if (!screenFader) return;
  eng::tween::Fade(*screenFader, 1.0f, fadeDuration)
      .From(0.0f)
      .OnComplete([self = eng::Ref<CinCamHandler>(this), fadeEndDuration] {
        if (self) self->Invoke([raw = self.get()] { raw->ShowScreenShift(); }, fadeEndDuration);
      });
}

void CinCamHandler::ShowScreenShift() {
  ScreenFadeBlock(true);
  if (!screenFader) return;
  eng::tween::Fade(*screenFader, 0.0f, fadeDuration)
      .From(1.0f)
      .SetDelay(fadedela)
      .OnComplete([self = eng::Ref<CinCamHandler>(this)] {
        if (self) self->ScreenFadeBlock(false);
      });
}

void CinCamHandler::ScreenFadeBlock(bool v) {
  if (!screenFader) return;
  screenFader->interactable = v;
  screenFader->blocksRaycasts = v;
}

}  // namespace game
