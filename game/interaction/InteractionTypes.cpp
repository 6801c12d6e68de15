// Registers the interactables, the interaction button, the area trigger, targeting and the
// drag-and-drop restocking.
#include "game/interaction/InteractionTypes.h"

#include "engine/data/Registry.h"
#include "engine/physics/LayerMask.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/CollectableGroup.h"
#include "game/interaction/GenericInteract.h"
#include "game/interaction/Interact_AreaTrigger.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/ProductsShelfHandler.h"
#include "game/interaction/RayCasterPick_n_Drop.h"
#include "game/interaction/TargetHighlight.h"

namespace game {

namespace {

// The quoted names are separate from the C++ names, so renaming a member in code leaves its
// registered name unchanged until the string is edited too.
void RegisterRestocking(eng::data::ComponentRegistry& registry) {
  using PickObjectType = RayCasterPick_n_Drop::PickObjectType;
  registry.Enum<PickObjectType>({{PickObjectType::WholeObject, "WholeObject"},
                                 {PickObjectType::FirstActiveChild, "FirstActiveChild"}});
  // `raydistance` and `detectableLayer` are not registered here because Awake copies both from the
  // PlayerCamRayCaster on the same object; they are set there.
  registry.Register<RayCasterPick_n_Drop>("RayCasterPick_n_Drop")
      .Field("pickObjType", &RayCasterPick_n_Drop::pickObjType)
      .Field("rayDistanceToMovePickedItem", &RayCasterPick_n_Drop::rayDistanceToMovePickedItem);
  // `activeProductInRack` and `nextChildOnActiveProduct` stay out of the fields:
  // DisableRackCurrentItems sets both, so it has to run before HandleLevelItemDrop can show
  // anything.
  registry.Register<ProductsShelfHandler>("ProductsShelfHandler")
      .Field("racks", &ProductsShelfHandler::racks)
      .Method("DisableRackCurrentItems", &ProductsShelfHandler::DisableRackCurrentItems)
      .Method("HandleLevelItemDrop", &ProductsShelfHandler::HandleLevelItemDrop);
}

}  // namespace

void RegisterInteractionTypes(eng::data::ComponentRegistry& registry) {
  registry.Register<TargetHighlight>("TargetHighlight")
      .Field("tint", &TargetHighlight::tint)
      .Field("amount", &TargetHighlight::amount);
  registry.Register<GenericInteract>("GenericInteract")
      .Field("OnActionPerform", &GenericInteract::OnActionPerform)
      .Method("PerformAction", &GenericInteract::PerformAction)
      .Method("SetActive", &GenericInteract::SetActive)
      .Method("EnableForInteraction", &GenericInteract::EnableForInteraction);
  const eng::data::TypeInfo& base = *registry.Find("GenericInteract");
  registry.Register<Interact_Animatable>("Interact_Animatable").Inherits(base);
  registry.Register<Interact_AreaTrigger>("Interact_AreaTrigger")
      .Inherits(base)
      .Field("detectionRadius", &Interact_AreaTrigger::detectionRadius)
      .Field("playerLayer", &Interact_AreaTrigger::playerLayer);
  registry.Register<ActionRecieverInteract>("ActionRecieverInteract")
      .Field("interectBtn", &ActionRecieverInteract::interectBtn)
      .Method("HideInterectIcon", &ActionRecieverInteract::HideInterectIcon)
      .Method("SetBtnState", &ActionRecieverInteract::SetBtnState);
  registry.Register<AreaEnterTrigger>("AreaEnterTrigger")
      .Field("canExit", &AreaEnterTrigger::canExit)
      .Field("disableOnEnter", &AreaEnterTrigger::disableOnEnter)
      .Field("applyAiTagDetection", &AreaEnterTrigger::applyAiTagDetection)
      .Field("detectionRadius", &AreaEnterTrigger::detectionRadius)
      .Field("layerToDetect", &AreaEnterTrigger::layerToDetect)
      .Field("OnAreaEnter", &AreaEnterTrigger::OnAreaEnter)
      .Field("OnAreaExit", &AreaEnterTrigger::OnAreaExit);
  registry.Enum<RayCastType>({{RayCastType::ToCamDirection, "ToCamDirection"},
                              {RayCastType::ToMousePointer, "ToMousePointer"}});
  registry.Register<PlayerCamRayCaster>("PlayerCamRayCaster")
      .Field("rayCastType", &PlayerCamRayCaster::rayCastType)
      .Field("raydistance", &PlayerCamRayCaster::raydistance)
      .Field("nearMissRadius", &PlayerCamRayCaster::nearMissRadius)
      .Field("detectableLayer", &PlayerCamRayCaster::detectableLayer)
      .Field("mainCam", &PlayerCamRayCaster::mainCam);
  registry.Register<ScreenDotHandler>("ScreenDotHandler")
      .Field("pcrc", &ScreenDotHandler::pcrc)
      .Field("dotImg", &ScreenDotHandler::dotImg)
      .Field("idleColor", &ScreenDotHandler::idleColor)
      .Field("interactableColor", &ScreenDotHandler::interactableColor);
  registry.Register<CollectableGroup>("CollectableGroup")
      .Method("HideIfAllCollected", &CollectableGroup::HideIfAllCollected)
      .Method("SetChildrenInteractable", &CollectableGroup::SetChildrenInteractable);
  RegisterRestocking(registry);
}

}  // namespace game
