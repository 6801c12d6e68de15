// A shelf's row of product models, built from the assets' templates: where the models stand, and
// the block that stands in for the row from afar.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/ShapeRenderer.h"
#include "game/checkout/CheckoutFixture.h"
#include "game/checkout/ProductRow.h"

namespace {

using eng::Vec3;
using game::ProductRow;

class ProductRowTest : public test::AssetsWorldTest {
 protected:
  // A holder turned to face +X and scaled, as the store's shelves hold them.
  eng::GameObject* Row(int count, float lodDistance) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);
    holder->transform().localRotation = eng::Quat::Euler(0, 90, 0);
    holder->transform().localScale = Vec3::One() * 1.5f;
    auto* row = holder->AddComponent<ProductRow>();
    row->product = eng::data::Resources::Load("Products/P3");
    row->count = count;
    row->spacing = 0.2f;
    row->lodDistance = lodDistance;
    holder->SetActive(true);
    return holder;
  }
  // Shapes drawn by a camera looking down -X at the row from `distance` metres.
  size_t DrawnFrom(float distance, bool& blockDrawn) {
    if (!eye_) {
      eye_ = eng::GameObject::Create("Eye")->AddComponent<eng::Camera>();
      eye_->transform().localRotation = eng::Quat::Euler(0, -90, 0);
    }
    eye_->transform().localPosition = {distance, 0.1f, 0};
    eng::GatherScene(world(), frame_);
    blockDrawn = false;
    for (const auto& s : frame_.opaque) blockDrawn = blockDrawn || s.size[0] > 1;
    return frame_.shapeCount();
  }

  eng::Camera* eye_ = nullptr;
  eng::SceneFrame frame_;
};

TEST_F(ProductRowTest, ModelsStandSpacedAlongTheHolderCentredOnIt) {
  eng::GameObject* holder = Row(5, 0);
  ASSERT_EQ(holder->transform().childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    eng::Transform* model = holder->transform().GetChild(i);
    EXPECT_EQ(model->gameObject()->name(), "P3");
    EXPECT_NEAR(model->localPosition.x, -0.4f + 0.2f * static_cast<float>(i), 1e-5f);
    // Along the holder's X, which faces world -Z, 1.5 times as far apart.
    EXPECT_NEAR(model->position().z, (0.4f - 0.2f * static_cast<float>(i)) * 1.5f, 1e-4f);
  }
  EXPECT_EQ(holder->GetComponent<eng::ShapeRenderer>(), nullptr);  // no stand-in asked for
}

TEST_F(ProductRowTest, FromAfarTheRowIsOneBlockInItsBodyColourBandedByItsLabel) {
  eng::GameObject* holder = Row(6, 8);
  const std::vector<eng::ShapeRenderer*> blocks = holder->GetComponents<eng::ShapeRenderer>();
  ASSERT_EQ(blocks.size(), 2u);
  const auto can = holder->transform().GetChild(0)->gameObject()->GetComponents<eng::ShapeRenderer>();
  EXPECT_EQ(blocks[0]->color, can[0]->color);
  EXPECT_EQ(blocks[1]->color, can[1]->color);
  // The row is 5 spacings plus one can long (its band sticks out a little), one can high; the
  // label's block is the label's height and stands out of the body's.
  EXPECT_GE(blocks[0]->size.x, 1.0f + can[0]->size.x - 1e-4f);
  EXPECT_LE(blocks[0]->size.x, (1.0f + can[0]->size.x) * 1.05f);
  EXPECT_NEAR(blocks[0]->size.y, can[0]->size.y * 1.03f, 0.01f);
  EXPECT_NEAR(blocks[1]->size.y, can[1]->size.y * 1.08f, 0.005f);
  EXPECT_GT(blocks[1]->size.z, blocks[0]->size.z);
  bool blockDrawn = false;
  const size_t near = DrawnFrom(3, blockDrawn);
  EXPECT_FALSE(blockDrawn);
  EXPECT_GE(near, 6u);
  // Just past the switch both show, so no model goes missing before the blocks come.
  EXPECT_GE(DrawnFrom(8.3f, blockDrawn), 8u);
  EXPECT_TRUE(blockDrawn);
  EXPECT_EQ(DrawnFrom(20, blockDrawn), 2u);
  EXPECT_TRUE(blockDrawn);
}

}  // namespace
