// One frame of the 3D scene as the renderer draws it, gathered from the world without touching
// OpenGL: the camera that renders, the sky and the lights in force, and every visible shape (shape
// renderers and the parts of character figures) as an instance of a unit mesh (MeshIndex: kind
// and detail). Opaque shapes come nearest first, so that hidden pixels are rejected early, with
// the shapes that fill much of the view (the floor, the walls) last; see-through ones farthest
// first, so that they blend over what lies behind them.
//
// What cannot show is left out: shapes wholly outside the view, narrower on screen than
// kSmallestPixels (or than their own `minPixels`, for details of small things), outside their own
// distance range from the camera (near detail and its far stand-in), or hidden behind big boxes
// and planes (Occlusion.h). Round shapes take their fine mesh when they span at least
// kFinePixels pixels (a long thin one: when three times its round section does), the medium one
// down to kMediumPixels, then the coarse one, and become boxes when thinner than kBlockPixels,
// where the two look alike.
//
// The camera that renders is the enabled camera with the greatest depth, the most recently enabled
// among equals: it draws last and covers the others (the cinematic camera over the player's).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/platform/RenderSettings.h"
#include "engine/render/Occlusion.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ScreenDimmer.h"
#include "engine/ui/Rect.h"

namespace eng {

class Camera;
class Transform;
class World;

// A placed shape: the top three rows of its local-to-world matrix, the size of its unit shape,
// its colour, its mesh, the radius of a sphere round it (about its origin) and its distance for
// the drawing order.
struct ShapeInstance {
  float rows[12];
  float size[3];
  uint8_t color[4];
  uint8_t mesh;  // MeshIndex
  float radius = 0;
  float depth = 0;

  Vec3 Origin() const { return {rows[3], rows[7], rows[11]}; }
  ShapeKind kind() const { return static_cast<ShapeKind>(mesh / kMeshDetailCount); }
  MeshDetail detail() const { return static_cast<MeshDetail>(mesh % kMeshDetailCount); }
};

struct PointLightData {
  Vec3 position;
  Color color;  // times its intensity
  float range = 10;
};

struct SceneFrame {
  static constexpr int kMaxPointLights = 8;
  static constexpr float kFinePixels = 160;
  static constexpr float kMediumPixels = 48;
  static constexpr float kSmallestPixels = 1.5f;
  static constexpr float kBlockPixels = 10;

  bool hasCamera = false;
  Mat4 view, projection;
  Vec3 cameraPosition;
  float pixelsPerRadian = 0;         // on screen, near the middle of the view
  Vec2 viewPixels;                   // the view's size on screen; zero: not known
  std::array<Vec4, 6> viewPlanes{};  // normalised, pointing into the view
  SkyMaterial sky;
  Color ambient;
  bool hasSun = false;
  Vec3 sunDirection;  // the way its light travels
  Color sunColor;
  std::vector<PointLightData> pointLights;  // the nearest to the camera, at most kMaxPointLights
  std::vector<ShapeInstance> opaque, seeThrough;
  // Screen pixels (y up) that opaque UI is drawn over: what lies wholly beneath is not drawn.
  std::vector<Rect> screenCovers;
  // A dimming laid over the whole screen, drawn into the scene's colours instead of over them
  // (the sky's colours above come dimmed already).
  std::optional<ScreenDimmer> dimmer;
  OcclusionBuffer occlusion;  // scratch

  size_t shapeCount() const { return opaque.size() + seeThrough.size(); }
};

Camera* RenderingCamera(World& world);

Mat4 LocalToWorld(const Transform& transform);

// Refills `frame`, keeping its buffers.
void GatherScene(World& world, SceneFrame& frame);

}  // namespace eng
