// The product catalogue: look-up order, the empty record, and the catalogue of the real
// gameplay scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "game/checkout/ProductManager.h"
#include "game/ui/GameFlowTest.h"
#include "support/WorldFixture.h"

namespace {

using game::ProductDetail;
using game::ProductId;
using game::ProductManager;

// Builds a record with a visible, opaque red picture; the 3D object is left unset.
ProductDetail Record(const char* name, ProductId id, int price) {
  ProductDetail d;
  d.p_name = name;
  d.p_Id = id;
  d.price = price;
  d.p_Image = {"Can", {1, 0, 0, 1}};
  return d;
}

class ProductLookup : public test::WorldTest {
 protected:
  ProductManager& Make(std::vector<ProductDetail> records) {
    world().SetActiveScene(&world().CreateScene("Gameplay"));
    auto* manager = eng::GameObject::Create("Shelves")->AddComponent<ProductManager>();
    // The records arrive after the component has been added, so a look-up table built during
    // AddComponent would miss them.
    manager->productDetail = std::move(records);
    return *manager;
  }
};

TEST_F(ProductLookup, TheFirstRecordOfAnIdWinsAndAMissingIdGivesTheEmptyRecord) {
  // P3 stands twice, at 40 and at 75, and the earlier record must win. P3 also comes before P1, so
  // look-up can't rely on records sorted by id.
  ProductManager& manager = Make({Record("Cola", ProductId::P3, 40), Record("Milk", ProductId::P1, 60),
                                  Record("Cola XL", ProductId::P3, 75), Record("Eggs", ProductId::P9, 80)});
  struct Case {
    ProductId id;
    std::string name;
    int price;
  };
  for (const Case& c : {Case{ProductId::P3, "Cola", 40}, Case{ProductId::P1, "Milk", 60},
                        Case{ProductId::P9, "Eggs", 80}, Case{ProductId::P5, "", 0}}) {
    ProductDetail d = manager.GetProductDetail(c.id);
    EXPECT_EQ(d.p_name, c.name) << static_cast<int>(c.id);
    EXPECT_EQ(d.price, c.price) << static_cast<int>(c.id);
  }
  ProductDetail missing = manager.GetProductDetail(ProductId::P5);
  // The empty record's id is P1, which is also a real product's id. A caller can't recognise a
  // missing product by id; the empty name, zero price and empty picture show it.
  EXPECT_EQ(missing.p_Id, ProductId::P1);
  EXPECT_TRUE(missing.p_Image.empty());
  EXPECT_FALSE(missing.p_3D_Object);
  // A copy: changing it leaves the catalogue as it was.
  ProductDetail copy = manager.GetProductDetail(ProductId::P1);
  copy.price = 1;
  EXPECT_EQ(manager.GetProductDetail(ProductId::P1).price, 60);
  EXPECT_EQ(manager.productDetail.size(), 4u);
}

TEST_F(ProductLookup, AnEmptyPictureDrawsNothingWhereAPictureWasShown) {
  Make({});
  auto* image = eng::GameObject::Create("Row")->AddComponent<eng::Image>();
  Record("Cola", ProductId::P3, 40).p_Image.ShowOn(*image);
  EXPECT_EQ(image->sprite, "Can");
  EXPECT_EQ(image->color, (eng::Color{1, 0, 0, 1}));
  // The image still holds "Can" in opaque red from the call above, so the empty picture has to
  // overwrite both the sprite and the alpha.
  ProductDetail{}.p_Image.ShowOn(*image);
  EXPECT_EQ(image->sprite, "");
  EXPECT_EQ(image->color.a, 0);
}

class StoreCatalogue : public test::GameFlowTest {};

TEST_F(StoreCatalogue, TheGameplaySceneSellsNineDistinctProducts) {
  WriteLevelTemplates(1);
  LoadScene(kGameplay);
  ProductManager* manager = ProductManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->productDetail.size(), 9u);
  // Sets drop duplicates, so nine names left from nine records prove that no name repeats.
  std::set<std::string> names, sprites;
  std::set<int> ids;
  for (const ProductDetail& d : manager->productDetail) {
    EXPECT_FALSE(d.p_name.empty());
    EXPECT_GT(d.price, 0) << d.p_name;
    EXPECT_FALSE(d.p_Image.empty()) << d.p_name;
    EXPECT_TRUE(d.p_3D_Object) << d.p_name;
    names.insert(d.p_name);
    sprites.insert(d.p_Image.sprite);
    ids.insert(static_cast<int>(d.p_Id));
  }
  EXPECT_EQ(names.size(), 9u);
  // Each picture is one of the goods outlines, none used twice.
  std::set<std::string> goods;
  // Only the first name of each outline counts. The comparison below works both ways: a product
  // with an unknown picture fails it, and so does an outline that no product uses.
  for (const auto& s : eng::DrawGoodsSprites()) goods.insert(s.names[0]);
  EXPECT_EQ(sprites, goods);
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
