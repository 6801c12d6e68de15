/*
 * Checks that fields written as scene JSON arrive in the rendering components. RegisterRenderTypes
 * fills the registry first, and BuildRegistered then makes each component from its type name and a
 * piece of JSON.
 */
#include <gtest/gtest.h>

#include "engine/render/CharacterFigure.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShapeRenderer.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::data::ComponentRegistry;
using test::BuildRegistered;

TEST(RenderTypes, SceneFieldsReachTheComponents) {
  ComponentRegistry registry;
  eng::RegisterRenderTypes(registry);
  auto shape = BuildRegistered<eng::ShapeRenderer>(
      registry, "ShapeRenderer",
      R"({"shape": "Capsule", "color": "#ff000080", "size": [1, 2, 3], "offset": [0, 1, 0]})");
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->shape, eng::ShapeKind::Capsule);
  EXPECT_EQ(shape->color.r, 1);
  // The alpha byte 80 is 128 of 255, about 0.502, hence the tolerance; the red byte ff gives
  // exactly 1.
  EXPECT_NEAR(shape->color.a, 0.5f, 0.01f);
  EXPECT_EQ(shape->size, (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(shape->offset, (eng::Vec3{0, 1, 0}));
  auto light = BuildRegistered<eng::Light>(
      registry, "Light", R"({"lightType": "Point", "color": [1, 0.9, 0.8], "intensity": 0.5, "range": 12})");
  ASSERT_TRUE(light);
  EXPECT_EQ(light->lightType, eng::LightType::Point);
  EXPECT_EQ(light->intensity, 0.5f);
  EXPECT_EQ(light->range, 12);
  // The look is a nested object, and its colours may be written as a hex string or as a list of
  // numbers.
  auto figure = BuildRegistered<eng::CharacterFigure>(
      registry, "CharacterFigure", R"({"look": {"height": 1.6, "shirt": "#00ff00", "hair": [1, 1, 0]}})");
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->look.height, 1.6f);
  EXPECT_EQ(figure->look.shirt.g, 1);
  EXPECT_EQ(figure->look.hair.b, 0);
}

}  // namespace
