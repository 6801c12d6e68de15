#include "game/levels/Level8.h"

#include "engine/physics/Collider.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/ProductManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedPref.h"
#include "game/levels/DragRefill.h"
#include "game/levels/TemplateCheck.h"

namespace game {

void Level8::OnAwake() {}

void Level8::OnEnabl() {
  Gm()->SetSkyMaterial(false);
  Lm()->DisableLevel8StorageBoxes();
  for (const eng::Ref<GenericInteract>& box : boxesOnStorage)
    box->SetOnActionPerfom([this, box] {
      box->SetActive(false);
      Pm()->SetBoxInPlayerHand(true);
      boxPicked = true;
    });
}

void Level8::OnStart() {
  StartWithPlayerView();
  ProductManager::Instance()->DisableLevel8Racks();
}

std::vector<std::string> Level8::TemplateProblems() const {
  TemplateCheck check;
  check.SetEntries("boxesOnStorage", boxesOnStorage, kShelves);
  for (size_t j = 0; j < boxesOnStorage.size() && j < kShelves; ++j) {
    if (!boxesOnStorage[j]) continue;
    const std::string box = "boxesOnStorage[" + std::to_string(j) + "]";
    const eng::GameObject* object = boxesOnStorage[j]->gameObject();
    check.Children(box, object, kMarkerChild + 1);
    const auto* collider = object->GetComponent<eng::BoxCollider>();
    if (!collider) check.Add(box + " has no box collider");
    else if (collider->enabled()) check.Add(box + "'s box collider starts enabled; it is enabled in the box's own pass");
  }
  check.SetEntries("productShelfPoint", productShelfPoint, kShelves);
  check.Entries("productsToFill", productsToFill.size(), kShelves);
  check.SetEntries("levelsCinCams", levelsCinCams, kShelves * kShotsPerShelf);
  check.Managers();
  ProblemsOfShelves(check);
  return check.problems;
}

// The box group of each product to fill can be dragged and holds enough products, and each
// level-8 shelf has room for them and a drop point on the rack being filled.
void Level8::ProblemsOfShelves(TemplateCheck& check) const {
  for (size_t j = 0; j < productsToFill.size() && j < kShelves; ++j) {
    const std::string group = "the player's box, product group " + ProductName(productsToFill[j]);
    const eng::GameObject* products = PlayerBoxGroup(static_cast<int>(productsToFill[j]));
    check.Products(group, products, kDropsToFill);
    if (products && products->tag() != SharedPref::Pickable) check.Add(group + " is not tagged " + SharedPref::Pickable);
  }
  if (!check.Manager<ProductManager>("ProductManager")) return;
  const ProductManager* catalogue = ProductManager::Instance();
  check.SetEntries("the ProductManager's level8ProductShelfs", catalogue->level8ProductShelfs, kShelves);
  for (size_t j = 0; j < catalogue->level8ProductShelfs.size() && j < kShelves; ++j) {
    const ProductsShelfHandler* shelf = catalogue->level8ProductShelfs[j].get();
    if (!shelf) continue;
    const std::string rack = "level-8 shelf " + std::to_string(j) + ", rack " +
                             std::to_string(ProductsShelfHandler::kRestockedRack);
    check.Products("the " + rack, shelf->FirstActiveHolder(ProductsShelfHandler::kRestockedRack), kDropsToFill);
    const auto& racks = shelf->racks;
    const eng::GameObject* rackObject = static_cast<size_t>(ProductsShelfHandler::kRestockedRack) < racks.size()
                                            ? racks[ProductsShelfHandler::kRestockedRack].get()
                                            : nullptr;
    bool dropPoint = false;
    if (rackObject)
      for (const auto& child : rackObject->children()) dropPoint = dropPoint || child->tag() == SharedPref::Dropable;
    if (!dropPoint) check.Add("the " + rack + " has no drop point (a child tagged " + SharedPref::Dropable + ")");
  }
}

eng::Routine Level8::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await eng::WaitForSeconds(0.5);
  co_await ShowInstructionBox("Your store is doing great!Now lets Refill the products from storage to Shelfs.");
  for (size_t j = 0; j < kShelves; ++j) {
    co_await FetchBox(j);
    co_await RefillShelf(j);
  }
  co_await LevelFinishSequence();
}

eng::Routine Level8::FetchBox(size_t j) {
  GenericInteract& box = *boxesOnStorage[j];
  box.gameObject()->GetChild(kMarkerChild)->SetActive(true);
  box.GetComponent<eng::BoxCollider>()->SetEnabled(true);
  co_await eng::WaitForSeconds(2);
  SetRayCasting(true);
  if (j == 0) co_await ShowInstructionBar("Lets hurry and go to store room and pick up supplies");
  co_await eng::WaitUntil([this] { return boxPicked; });
  SetRayCasting(false);
  boxPicked = false;
  productShelfPoint[j]->SetActive(true);
  co_await eng::WaitForSeconds(1);
}

eng::Routine Level8::RefillShelf(size_t j) {
  if (j == 0) co_await ShowInstructionBar("It's the milk box lets go there and place it soon.");
  co_await WaitUntillReached(productShelfPoint[j]);
  Pm()->SetPlayerForItemRefil(productShelfPoint[j]->transform());
  co_await eng::WaitForSeconds(0.2);
  const size_t approach = j * kShotsPerShelf;
  Shot(approach, kShotBlendSeconds);
  co_await eng::WaitForSeconds(2);
  Shot(approach + 1, kShotBlendSeconds);
  co_await eng::WaitForSeconds(1);
  const int products = static_cast<int>(productsToFill[j]);
  Pm()->ShowPlayerRender(false);
  Pm()->SetBoxViaAnimation(true, products);
  co_await ShowInstructionBar("Hold and drag the items to drop on empty shelf");
  ProductManager::curLevel8Shelf = static_cast<int>(j);
  const auto dropOnTheShelf = [] { ProductManager::Instance()->DropProductInLevel8Rack(); };
  co_await RefillByDragging(*this, dropOnTheShelf, kDropsToFill);
  productShelfPoint[j]->SetActive(false);
  Pm()->SetBoxViaAnimation(false, products);
  Shot(approach, kShotBlendSeconds);
  co_await eng::WaitForSeconds(0.7);
  Pm()->ShowPlayerRender(true);
  if (j == 0)
    co_await ShowInstructionBar("Great work Now lets hurry and fill other shelfs so new customers dont have to wait.");
  Pm()->PlayerControlerToCinCam(false);
  Pm()->SetBoxInPlayerHand(false);
}

}  // namespace game
