// Registers the character handler, its hand items and the player manager.
#include "game/characters/CharactersTypes.h"

#include "engine/data/Registry.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/characters/PlayerManager.h"

namespace game {

namespace {

void RegisterHandItems(eng::data::ComponentRegistry& registry) {
  // Scene data stores these values by name or number, so neither the strings nor the enumerators'
  // numbers can change unless the data changes with them.
  registry.Enum<ItemName>({{ItemName::none, "none"},
                           {ItemName::Box, "Box"},
                           {ItemName::Cash, "Cash"},
                           {ItemName::CreditCard, "CreditCard"},
                           {ItemName::Basket, "Basket"},
                           {ItemName::ShopingTrolly, "ShopingTrolly"}});
  // Describes one entry of allItems. The enum used by its itemName is registered above it, and the
  // component holding the list below.
  registry.Record<ItemsInHandInfo::ItemInHand>("ItemInHand")
      .Field("itemName", &ItemsInHandInfo::ItemInHand::itemName)
      .Field("ItemObj", &ItemsInHandInfo::ItemInHand::ItemObj);
  // currentlyEnableItem is not offered to scenes, because SetItemInHand sets it while the game
  // runs.
  registry.Register<ItemsInHandInfo>("ItemsInHandInfo").Field("allItems", &ItemsInHandInfo::allItems);
}

// Each string is the key by which scene data reaches a member, odd spellings included. The member
// can be renamed in C++ as long as its string stays the same.
void RegisterCharacterHandler(eng::data::ComponentRegistry& registry) {
  // i_AmPocked and ismoving are left out as run-time state, while currentTrolly is settable, so a
  // scene can start a character with an item that RemoveTray will let go. The methods listed take
  // one bool, one string or nothing; those that need a Transform, such as SetDestination, are
  // reached from code only.
  registry.Register<AiCharHandler>("AiCharHandler")
      .Field("startingAniamtionName", &AiCharHandler::startingAniamtionName)
      .Field("charAnimator", &AiCharHandler::charAnimator)
      .Field("ai_NavAgent", &AiCharHandler::ai_NavAgent)
      .Field("ai_Navigator", &AiCharHandler::ai_Navigator)
      .Field("ai_handItemsInio", &AiCharHandler::ai_handItemsInio)
      .Field("ai_InteractionArea", &AiCharHandler::ai_InteractionArea)
      .Field("myOnScreenHudIndicator", &AiCharHandler::myOnScreenHudIndicator)
      .Field("myDialogueBox", &AiCharHandler::myDialogueBox)
      .Field("currentTrolly", &AiCharHandler::currentTrolly)
      .Field("infoIcon", &AiCharHandler::infoIcon)
      .Field("followTarget", &AiCharHandler::followTarget)
      .Field("followOffset", &AiCharHandler::followOffset)
      .Field("setItemsInhand", &AiCharHandler::setItemsInhand)
      .Method("PlayAnimation", &AiCharHandler::PlayAnimation)
      .Method("SetActive", &AiCharHandler::SetActive)
      .Method("EnableAi", &AiCharHandler::EnableAi)
      .Method("SetToWalkWithTrolly", &AiCharHandler::SetToWalkWithTrolly)
      .Method("RemoveTray", &AiCharHandler::RemoveTray)
      .Method("ShowDialogue", &AiCharHandler::ShowDialogue)
      .Method("HideDialogue", &AiCharHandler::HideDialogue)
      .Method("GiveCash", &AiCharHandler::GiveCash)
      .Method("SetBasketInHand", &AiCharHandler::SetBasketInHand)
      .Method("DisableBasket", &AiCharHandler::DisableBasket)
      .Method("SetHudIndicator", &AiCharHandler::SetHudIndicator)
      .Method("SetForHelp", &AiCharHandler::SetForHelp);
}

void RegisterPlayerManager(eng::data::ComponentRegistry& registry) {
  registry.Register<PlayerManager>("PlayerManager")
      .Field("tp_player", &PlayerManager::tp_player)
      .Field("tp_cameraControl", &PlayerManager::tp_cameraControl)
      .Field("playerWithBoxAnimController", &PlayerManager::playerWithBoxAnimController)
      .Field("boxCarryRadius", &PlayerManager::boxCarryRadius)
      .Field("playerItemsInfo", &PlayerManager::playerItemsInfo)
      .Field("playerDialogueBox", &PlayerManager::playerDialogueBox)
      .Field("playerUiControlCanvas", &PlayerManager::playerUiControlCanvas)
      .Field("ai_Player", &PlayerManager::ai_Player)
      .Field("playerPaths", &PlayerManager::playerPaths)
      .Method("SetPlayerUiControl", &PlayerManager::SetPlayerUiControl)
      .Method("LockPlayerControllerState", &PlayerManager::LockPlayerControllerState)
      .Method("CheckAndLockPlayerMovement", &PlayerManager::CheckAndLockPlayerMovement)
      .Method("PlayerControlerToCinCam", &PlayerManager::PlayerControlerToCinCam)
      .Method("SetPlayerCamState", &PlayerManager::SetPlayerCamState)
      .Method("SwichPlayerToAi", &PlayerManager::SwichPlayerToAi)
      .Method("SetAiPlayerToPlayerPosition", &PlayerManager::SetAiPlayerToPlayerPosition)
      .Method("SetPlayerToAiPlayerPosition", &PlayerManager::SetPlayerToAiPlayerPosition)
      .Method("ShowPlayerRender", &PlayerManager::ShowPlayerRender)
      .Method("ShowMsg", &PlayerManager::ShowMsg)
      .Method("HideMsg", &PlayerManager::HideMsg)
      .Method("OverridePlayerAnimation", &PlayerManager::OverridePlayerAnimation)
      .Method("SetBoxInPlayerHand", &PlayerManager::SetBoxInPlayerHand);
}

}  // namespace

// A new component of this folder has to be registered from here as well, or scene and template
// files cannot name it.
void RegisterCharactersTypes(eng::data::ComponentRegistry& registry) {
  RegisterHandItems(registry);
  RegisterCharacterHandler(registry);
  RegisterPlayerManager(registry);
}

}  // namespace game
