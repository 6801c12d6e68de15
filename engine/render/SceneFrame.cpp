// Gathering a frame of the scene: camera, sky, lights and shape instances.
#include "engine/render/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/ActiveCameras.h"
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CharacterFigure.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ShapeRenderer.h"

namespace eng {

namespace {

// Ambient light and sunlight are scaled so that a white face in full sunlight comes out white
// rather than glaring, and faces away from the sun stay clearly darker.
constexpr float kAmbientWeight = 0.7f;
constexpr float kSunWeight = 0.55f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Tinted(Color a, Color b, float scale) {
  return {a.r * b.r * scale, a.g * b.g * scale, a.b * b.b * scale, 1};
}

// A sphere round the placed shape: its centre and the half diagonal of its box; its largest
// extent, and its thinnest and widest across its round section.
struct Bounds {
  Vec3 centre;
  float radius = 0;
  float extent = 0;    // along its longest axis
  float thinnest = 0;  // along its shortest round axis
  float widest = 0;    // along its longest round axis
};

// Cylinders and capsules are round across X and Z only: a flat disc is not a thin rod.
Bounds BoundsOf(const Mat4& m, Vec3 size, ShapeKind kind) {
  Bounds b{{m.at(0, 3), m.at(1, 3), m.at(2, 3)}};
  float diagonal = 0;
  b.thinnest = std::numeric_limits<float>::infinity();
  const bool roundAcrossY = kind == ShapeKind::Cylinder || kind == ShapeKind::Capsule;
  for (int axis = 0; axis < 3; ++axis) {
    float length = Vec3{m.at(0, axis), m.at(1, axis), m.at(2, axis)}.Length() * std::fabs(size[axis]);
    diagonal += length * length;
    b.extent = std::max(b.extent, length);
    if (axis != 1 || !roundAcrossY) {
      b.thinnest = std::min(b.thinnest, length);
      b.widest = std::max(b.widest, length);
    }
  }
  b.radius = 0.5f * std::sqrt(diagonal);
  return b;
}

// Outside one of the view's six planes (each as a x + b y + c z + d >= 0 inside).
bool OutOfView(const SceneFrame& frame, const Bounds& b) {
  for (const Vec4& plane : frame.viewPlanes)
    if (plane.x * b.centre.x + plane.y * b.centre.y + plane.z * b.centre.z + plane.w < -b.radius) return true;
  return false;
}

// How many pixels a length at the shape's distance spans on screen, roughly.
float Pixels(const SceneFrame& frame, const Bounds& b, float length) {
  float distance = std::max((b.centre - frame.cameraPosition).Length(), 1e-3f);
  return length / distance * frame.pixelsPerRadian;
}

// When a shape is drawn beyond leaving the view: a shape renderer's own limits; none for figures.
struct DrawLimits {
  float smallestPixels = SceneFrame::kSmallestPixels;
  float minDistance = 0;
  float maxDistance = 0;  // 0: no limit
};

bool WithinDistance(const SceneFrame& frame, const Bounds& b, const DrawLimits& limits) {
  if (limits.minDistance <= 0 && limits.maxDistance <= 0) return true;
  const float squared = (b.centre - frame.cameraPosition).SqrLength();
  return squared >= limits.minDistance * limits.minDistance &&
         (limits.maxDistance <= 0 || squared <= limits.maxDistance * limits.maxDistance);
}

void AddInstance(SceneFrame& frame, ShapeKind kind, const Mat4& m, Vec3 size, Color color,
                 const DrawLimits& limits = {}) {
  if (kind == ShapeKind::Plane) size.y = 0;  // flat, whatever its size says
  const Bounds bounds = BoundsOf(m, size, kind);
  if (frame.hasCamera && (OutOfView(frame, bounds) || !WithinDistance(frame, bounds, limits))) return;
  const float pixels = frame.hasCamera ? Pixels(frame, bounds, bounds.extent) : SceneFrame::kFinePixels;
  if (pixels < limits.smallestPixels) return;
  // A few pixels thick, a round shape and its box look alike, and the box costs far less. A plane
  // stays one-sided: as a flat box its back would show, drawn in full, behind what covers it.
  const bool round = kind != ShapeKind::Box && kind != ShapeKind::Plane;
  if (round && frame.hasCamera && Pixels(frame, bounds, bounds.thinnest) < SceneFrame::kBlockPixels)
    kind = ShapeKind::Box;
  ShapeInstance instance;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) instance.rows[row * 4 + column] = m.at(row, column);
  instance.size[0] = size.x;
  instance.size[1] = size.y;
  instance.size[2] = size.z;
  instance.color[0] = Byte(color.r);
  instance.color[1] = Byte(color.g);
  instance.color[2] = Byte(color.b);
  instance.color[3] = Byte(color.a);
  instance.radius = bounds.radius;
  // A shape takes the detail of its length on screen, but a long thin one (a limb far off) no more
  // than a ball three times as thick as its round section: its outline shows no more segments.
  const float roundPixels =
      frame.hasCamera ? std::min(pixels, 3 * Pixels(frame, bounds, bounds.widest)) : pixels;
  const MeshDetail detail = roundPixels >= SceneFrame::kFinePixels     ? MeshDetail::Fine
                            : roundPixels >= SceneFrame::kMediumPixels ? MeshDetail::Medium
                                                                       : MeshDetail::Coarse;
  instance.mesh = static_cast<uint8_t>(MeshIndex(kind, detail));
  (color.a < 0.999f ? frame.seeThrough : frame.opaque).push_back(instance);
}

void GatherCamera(World& world, SceneFrame& frame) {
  Camera* camera = RenderingCamera(world);
  frame.hasCamera = camera != nullptr;
  frame.viewPlanes = {};  // without a camera nothing is out of view (nor drawn)
  if (!camera) return;
  frame.view = camera->worldToCameraMatrix();
  frame.projection = camera->projectionMatrix();
  frame.cameraPosition = camera->transform().position();
  frame.pixelsPerRadian = frame.projection.at(1, 1) * 0.5f * static_cast<float>(Screen::height());
  frame.viewPixels = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // The planes of the view from the rows of its matrix: left, right, bottom, top, near, far.
  const Mat4 m = frame.projection * frame.view;
  auto row = [&m](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  auto add = [](Vec4 a, Vec4 b, float sign) {
    return Vec4{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
  };
  for (int i = 0; i < 3; ++i) {
    frame.viewPlanes[static_cast<size_t>(i * 2)] = add(row(3), row(i), 1);
    frame.viewPlanes[static_cast<size_t>(i * 2 + 1)] = add(row(3), row(i), -1);
  }
  for (Vec4& plane : frame.viewPlanes) {
    float length = Vec3{plane.x, plane.y, plane.z}.Length();
    if (length > 0) plane = {plane.x / length, plane.y / length, plane.z / length, plane.w / length};
  }
}

void GatherLights(World& world, SceneFrame& frame) {
  const RenderSettings& settings = world.Service<RenderSettings>();
  frame.sky = settings.skybox();
  frame.ambient = Tinted(settings.ambientLight(), Color::White(), kAmbientWeight);
  frame.hasSun = false;
  frame.pointLights.clear();
  for (const Light* light : world.Service<RenderScene>().lights()) {
    if (!light->enabled()) continue;
    if (light->lightType == LightType::Directional) {
      frame.hasSun = true;
      frame.sunDirection = light->transform().forward();
      frame.sunColor =
          Tinted(light->color, frame.sky.sun, light->intensity * frame.sky.sunIntensity * kSunWeight);
    } else {
      frame.pointLights.push_back({light->transform().position(),
                                   Tinted(light->color, Color::White(), light->intensity * kSunWeight),
                                   light->range});
    }
  }
  auto nearer = [&](const PointLightData& a, const PointLightData& b) {
    return (a.position - frame.cameraPosition).SqrLength() < (b.position - frame.cameraPosition).SqrLength();
  };
  if (frame.pointLights.size() > SceneFrame::kMaxPointLights) {
    std::partial_sort(frame.pointLights.begin(), frame.pointLights.begin() + SceneFrame::kMaxPointLights,
                      frame.pointLights.end(), nearer);
    frame.pointLights.resize(SceneFrame::kMaxPointLights);
  }
}

// World matrices along the chain of parents of the transform asked for last. Shapes come in the
// order they were enabled, so neighbours mostly share their parents (a shelf's rows, a product's
// parts), and each parent's matrix is made once instead of once per shape beneath it.
class WorldMatrices {
 public:
  Mat4 Of(const Transform& transform) {
    const Transform* chain[kMaxDepth];  // the transform first, its root last
    int depth = 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
      if (depth == kMaxDepth) return LocalToWorld(transform);
      chain[depth++] = t;
    }
    int kept = 0;
    while (kept < depth && kept < depth_ && nodes_[kept] == chain[depth - 1 - kept]) ++kept;
    for (int i = kept; i < depth; ++i) {
      const Transform& node = *chain[depth - 1 - i];
      const Mat4 local = Mat4::TRS(node.localPosition, node.localRotation, node.localScale);
      matrices_[i] = i == 0 ? local : matrices_[i - 1] * local;
      nodes_[i] = &node;
    }
    depth_ = depth;
    return matrices_[depth - 1];
  }

 private:
  static constexpr int kMaxDepth = 32;
  const Transform* nodes_[kMaxDepth] = {};  // root first
  Mat4 matrices_[kMaxDepth];
  int depth_ = 0;
};

// A shape as its grid of cells along local X and Z (one cell for most).
void AddTiles(SceneFrame& frame, const ShapeRenderer& shape, const Mat4& m) {
  const DrawLimits limits{std::max(shape.minPixels, SceneFrame::kSmallestPixels), shape.minDistance,
                          shape.maxDistance};
  const int nx = std::max(shape.tilesX, 1), nz = std::max(shape.tilesZ, 1);
  const Vec3 cell{shape.size.x / static_cast<float>(nx), shape.size.y, shape.size.z / static_cast<float>(nz)};
  for (int ix = 0; ix < nx; ++ix)
    for (int iz = 0; iz < nz; ++iz) {
      const Vec3 centre{(static_cast<float>(ix) + 0.5f) * cell.x - 0.5f * shape.size.x, 0,
                        (static_cast<float>(iz) + 0.5f) * cell.z - 0.5f * shape.size.z};
      AddInstance(frame, shape.shape, nx * nz == 1 ? m : m * Mat4::Translate(centre), cell, shape.color, limits);
    }
}

void GatherShapes(World& world, SceneFrame& frame) {
  frame.opaque.clear();
  frame.seeThrough.clear();
  const RenderScene& scene = world.Service<RenderScene>();
  WorldMatrices matrices;
  for (const ShapeRenderer* shape : scene.shapes())
    if (shape->enabled()) AddTiles(frame, *shape, matrices.Of(shape->transform()) * Mat4::Translate(shape->offset));
  for (const CharacterFigure* figure : scene.figures()) {
    if (!figure->enabled() || figure->HiddenFrom(frame.cameraPosition)) continue;
    Mat4 m = matrices.Of(figure->transform());
    for (const FigurePart& part : figure->body().parts)
      AddInstance(frame, part.shape, m * part.local, part.size, part.color,
                  {std::max(part.minPixels, SceneFrame::kSmallestPixels)});
  }
}

// The distance from the eye to the nearest point of the shape's box.
float NearestDistance(const ShapeInstance& s, Vec3 eye) {
  const float* r = s.rows;
  const Vec3 c0{r[0], r[4], r[8]}, c1{r[1], r[5], r[9]}, c2{r[2], r[6], r[10]};
  const float det = Vec3::Dot(c0, Vec3::Cross(c1, c2));
  const Vec3 d = eye - s.Origin();
  if (std::fabs(det) < 1e-12f) return d.Length();
  // The eye in the shape's unit space (Cramer's rule), moved onto the shape's box.
  Vec3 local{Vec3::Dot(d, Vec3::Cross(c1, c2)) / det, Vec3::Dot(c0, Vec3::Cross(d, c2)) / det,
             Vec3::Dot(c0, Vec3::Cross(c1, d)) / det};
  Vec3 inside;
  for (int axis = 0; axis < 3; ++axis) {
    float half = 0.5f * std::fabs(s.size[axis]);
    inside[axis] = std::clamp(local[axis], -half, half);
  }
  Vec3 gap = local - inside;
  return (c0 * gap.x + c1 * gap.y + c2 * gap.z).Length();
}

// How far a shape is, for drawing order: the distance to its middle, with shapes that fill much of
// the view (the ground, the floor, walls) put after all others, by the distance to their nearest
// point. Those lie behind what stands on or before them, so most of their pixels are then rejected
// by the depth test instead of being drawn and drawn over.
float DrawingDistance(const ShapeInstance& s, Vec3 eye) {
  const float middle = (s.Origin() - eye).Length();
  if (s.radius < 0.5f * middle) return middle;
  constexpr float kAfterAllOthers = 1e6f;
  return kAfterAllOthers + NearestDistance(s, eye);
}

void SortByDistance(SceneFrame& frame) {
  const Vec3 eye = frame.cameraPosition;
  for (ShapeInstance& s : frame.opaque) s.depth = DrawingDistance(s, eye);
  for (ShapeInstance& s : frame.seeThrough) s.depth = (s.Origin() - eye).Length();
  std::sort(frame.opaque.begin(), frame.opaque.end(),
            [](const auto& a, const auto& b) { return a.depth < b.depth; });
  std::sort(frame.seeThrough.begin(), frame.seeThrough.end(),
            [](const auto& a, const auto& b) { return a.depth > b.depth; });
}

}  // namespace

Camera* RenderingCamera(World& world) {
  Camera* best = nullptr;
  for (Camera* camera : world.Service<ActiveCameras>().cameras())
    if (!best || camera->depth >= best->depth) best = camera;
  return best;
}

Mat4 LocalToWorld(const Transform& transform) {
  Mat4 local = Mat4::TRS(transform.localPosition, transform.localRotation, transform.localScale);
  const Transform* parent = transform.parent();
  return parent ? LocalToWorld(*parent) * local : local;
}

void GatherScene(World& world, SceneFrame& frame) {
  GatherCamera(world, frame);
  GatherLights(world, frame);
  GatherShapes(world, frame);
  CullHidden(frame, frame.occlusion);
  if (frame.hasCamera) SortByDistance(frame);
}

}  // namespace eng
