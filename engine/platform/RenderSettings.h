// The scene's lighting settings that the renderer reads: which sky is in force (a day and a
// night sky, told apart by name), the ambient light and the sun's colour and strength that come
// with it. A per-world service; `changed` is raised whenever something differs.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace eng {

class World;

struct SkyMaterial {
  std::string name;
  Color zenith;
  Color horizon;
  Color ground;
  Color ambient;
  Color sun;
  float sunIntensity = 1;

  static SkyMaterial Day();
  static SkyMaterial Night();
  bool operator==(const SkyMaterial&) const = default;
};

class RenderSettings {
 public:
  explicit RenderSettings(World&);

  const SkyMaterial& skybox() const { return skybox_; }
  // Makes `sky` the scene's sky; its ambient light comes with it.
  void SetSkybox(SkyMaterial sky);
  Color ambientLight() const { return ambientLight_; }
  void SetAmbientLight(Color color);

  Event<> changed;

 private:
  SkyMaterial skybox_;
  Color ambientLight_;
};

}  // namespace eng
