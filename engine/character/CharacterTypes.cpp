#include "engine/character/CharacterTypes.h"

#include "engine/camera/Camera.h"
#include "engine/character/OrbitCameraRig.h"
#include "engine/character/ShownInState.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"

namespace eng {

void RegisterCharacterTypes(data::ComponentRegistry& registry) {
  registry.Register<ThirdPersonController>("ThirdPersonController")
      .Field("walkSpeed", &ThirdPersonController::walkSpeed)
      .Field("acceleration", &ThirdPersonController::acceleration)
      .Field("turnSpeed", &ThirdPersonController::turnSpeed)
      .Field("lockMovement", &ThirdPersonController::lockMovement)
      .Field("lockRotation", &ThirdPersonController::lockRotation)
      .Field("collisionMask", &ThirdPersonController::collisionMask)
      .Field("idleAnimation", &ThirdPersonController::idleAnimation)
      .Field("moveAnimation", &ThirdPersonController::moveAnimation);
  registry.Register<ThirdPersonInput>("ThirdPersonInput")
      .Field("mainCamera", &ThirdPersonInput::mainCamera)
      .Field("lockInput", &ThirdPersonInput::lockInput);
  registry.Register<ShownInState>("ShownInState")
      .Field("animator", &ShownInState::animator)
      .Field("state", &ShownInState::state)
      .Field("target", &ShownInState::target);
  registry.Register<OrbitCameraRig>("OrbitCameraRig")
      .Field("target", &OrbitCameraRig::target)
      .Field("targetOffset", &OrbitCameraRig::targetOffset)
      .Field("distance", &OrbitCameraRig::distance)
      .Field("pitch", &OrbitCameraRig::pitch)
      .Field("minPitch", &OrbitCameraRig::minPitch)
      .Field("maxPitch", &OrbitCameraRig::maxPitch)
      .Field("dragDegreesPerScreen", &OrbitCameraRig::dragDegreesPerScreen)
      .Field("lookDegreesPerSecond", &OrbitCameraRig::lookDegreesPerSecond)
      .Field("followTime", &OrbitCameraRig::followTime)
      .Field("obstacleMask", &OrbitCameraRig::obstacleMask)
      .Field("obstacleRadius", &OrbitCameraRig::obstacleRadius)
      .Field("obstacleMargin", &OrbitCameraRig::obstacleMargin)
      .Field("easeOutTime", &OrbitCameraRig::easeOutTime)
      .Field("minDistance", &OrbitCameraRig::minDistance)
      .Field("maxLiftPitch", &OrbitCameraRig::maxLiftPitch)
      .Field("shoulderOffset", &OrbitCameraRig::shoulderOffset)
      .Field("lookRaise", &OrbitCameraRig::lookRaise)
      .Field("recentreTime", &OrbitCameraRig::recentreTime)
      .Field("recentreAfter", &OrbitCameraRig::recentreAfter)
      .Field("walkingSpeed", &OrbitCameraRig::walkingSpeed);
}

}  // namespace eng
