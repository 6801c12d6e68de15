/*
 * Holds the two built-in skies and raises one event after a real change to sky or ambient light.
 */
#include "engine/platform/RenderSettings.h"

namespace eng {

SkyMaterial SkyMaterial::Day() {
  return {"DaySky",
          {0.33f, 0.58f, 0.92f},
          {0.78f, 0.88f, 0.97f},
          {0.45f, 0.42f, 0.38f},
          {0.62f, 0.66f, 0.72f},
          {1.0f, 0.96f, 0.88f},
          1.0f};
}

SkyMaterial SkyMaterial::Night() {
  return {"NightSky",
          {0.02f, 0.03f, 0.10f},
          {0.10f, 0.12f, 0.25f},
          {0.05f, 0.05f, 0.07f},
          {0.18f, 0.20f, 0.30f},
          {0.55f, 0.62f, 0.85f},
          0.2f};
}

RenderSettings::RenderSettings(World&) : skybox_(SkyMaterial::Day()), ambientLight_(skybox_.ambient) {}

void RenderSettings::SetSkybox(SkyMaterial sky) {
  // The ambient light is compared too, since SetAmbientLight may have moved it away from the sky's
  // own; setting the same sky again then restores it.
  if (sky == skybox_ && sky.ambient == ambientLight_) return;
  ambientLight_ = sky.ambient;
  skybox_ = std::move(sky);
  changed.Invoke();
}

void RenderSettings::SetAmbientLight(Color color) {
  if (color == ambientLight_) return;
  ambientLight_ = color;
  changed.Invoke();
}

}  // namespace eng
