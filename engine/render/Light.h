// A light. The sun is a directional light: it shines along its object's forward axis with
// `color` times `intensity`, further tinted by the sky in force (RenderSettings), so the night
// sky dims it; the most recently enabled directional light is the sun, and with none enabled
// (the outdoor light switched off) only ambient and point lights remain. A point light lights
// what lies within `range` of its object, fading out towards the edge; the renderer uses the
// few nearest the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {

class RenderScene;

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType lightType = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;  // metres, point lights only

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderScene* scene_ = nullptr;
};

}  // namespace eng
