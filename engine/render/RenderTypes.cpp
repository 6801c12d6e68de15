// The render components, their fields and enumerations, as scene data names them.
#include "engine/render/RenderTypes.h"

#include "engine/render/CharacterFigure.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"

namespace eng {

void RegisterRenderTypes(data::ComponentRegistry& registry) {
  registry.Enum<ShapeKind>({{ShapeKind::Box, "Box"},
                            {ShapeKind::Cylinder, "Cylinder"},
                            {ShapeKind::Capsule, "Capsule"},
                            {ShapeKind::Sphere, "Sphere"},
                            {ShapeKind::Plane, "Plane"}});
  registry.Enum<LightType>({{LightType::Directional, "Directional"}, {LightType::Point, "Point"}});

  registry.Register<ShapeRenderer>("ShapeRenderer")
      .Field("shape", &ShapeRenderer::shape)
      .Field("color", &ShapeRenderer::color)
      .Field("size", &ShapeRenderer::size)
      .Field("offset", &ShapeRenderer::offset)
      .Field("minPixels", &ShapeRenderer::minPixels)
      .Field("minDistance", &ShapeRenderer::minDistance)
      .Field("maxDistance", &ShapeRenderer::maxDistance)
      .Field("tilesX", &ShapeRenderer::tilesX, {1, ShapeRenderer::kMaxTiles})
      .Field("tilesZ", &ShapeRenderer::tilesZ, {1, ShapeRenderer::kMaxTiles});
  registry.Register<Light>("Light")
      .Field("lightType", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
  registry.Enum<HairStyle>({{HairStyle::Short, "Short"}, {HairStyle::Long, "Long"}, {HairStyle::Bald, "Bald"}});
  registry.Record<LimbPose>("LimbPose")
      .Field("swing", &LimbPose::swing)
      .Field("spread", &LimbPose::spread)
      .Field("bend", &LimbPose::bend);
  registry.Record<FigurePose>("FigurePose")
      .Field("lift", &FigurePose::lift)
      .Field("forward", &FigurePose::forward)
      .Field("lean", &FigurePose::lean)
      .Field("headYaw", &FigurePose::headYaw)
      .Field("headPitch", &FigurePose::headPitch)
      .Field("leftArm", &FigurePose::leftArm)
      .Field("rightArm", &FigurePose::rightArm)
      .Field("leftLeg", &FigurePose::leftLeg)
      .Field("rightLeg", &FigurePose::rightLeg);
  registry.Record<FigureLook>("FigureLook")
      .Field("height", &FigureLook::height)
      .Field("build", &FigureLook::build)
      .Field("hairStyle", &FigureLook::hairStyle)
      .Field("shirt", &FigureLook::shirt)
      .Field("trousers", &FigureLook::trousers)
      .Field("skin", &FigureLook::skin)
      .Field("hair", &FigureLook::hair)
      .Field("shoes", &FigureLook::shoes);
  registry.Register<CharacterFigure>("CharacterFigure")
      .Field("animator", &CharacterFigure::animator)
      .Field("look", &CharacterFigure::look)
      .Field("hideWithin", &CharacterFigure::hideWithin);
}

}  // namespace eng
