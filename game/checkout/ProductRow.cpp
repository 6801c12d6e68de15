#include "game/checkout/ProductRow.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/render/ShapeRenderer.h"

namespace game {

namespace {

constexpr float kStandInGrowth = 1.03f;

struct Box {
  eng::Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
  eng::Vec3 max = min * -1.0f;

  void Add(eng::Vec3 p) {
    for (int axis = 0; axis < 3; ++axis) {
      min[axis] = std::min(min[axis], p[axis]);
      max[axis] = std::max(max[axis], p[axis]);
    }
  }
};

// The box round `shapes`, in the local space of `frame`.
Box LocalBounds(const std::vector<eng::ShapeRenderer*>& shapes, const eng::Transform& frame) {
  Box box;
  for (const eng::ShapeRenderer* shape : shapes)
    for (int corner = 0; corner < 8; ++corner) {
      const eng::Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      const eng::Vec3 local = shape->offset + eng::Vec3{sign.x * shape->size.x, sign.y * shape->size.y,
                                                        sign.z * shape->size.z};
      box.Add(frame.InverseTransformPoint(shape->transform().TransformPoint(local)));
    }
  return box;
}

}  // namespace

void ProductRow::Awake() {
  const float first = -0.5f * spacing * static_cast<float>(count - 1);
  std::vector<eng::GameObject*> models;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* model = eng::data::Instantiate(product, gameObject(), false);
    if (!model) return;  // an empty template: logged once, nothing to show
    model->transform().localPosition = {first + spacing * static_cast<float>(i), 0, 0};
    models.push_back(model);
  }
  if (lodDistance > 0 && !models.empty()) AddStandIn(*models.front(), *models.back());
}

void ProductRow::AddStandIn(eng::GameObject& firstModel, eng::GameObject& lastModel) {
  const eng::Transform& row = transform();
  const std::vector<eng::ShapeRenderer*> firstShapes = firstModel.GetComponentsInChildren<eng::ShapeRenderer>();
  if (firstShapes.empty()) return;
  Box box = LocalBounds(firstShapes, row);
  const Box last = LocalBounds(lastModel.GetComponentsInChildren<eng::ShapeRenderer>(), row);
  box.Add(last.min);
  box.Add(last.max);
  const float halfLength = (row.TransformPoint({box.max.x, 0, 0}) - row.position()).Length();
  for (eng::ShapeRenderer* shape : gameObject()->GetComponentsInChildren<eng::ShapeRenderer>())
    shape->maxDistance = lodDistance + halfLength;
  auto* block = gameObject()->AddComponent<eng::ShapeRenderer>();
  block->shape = eng::ShapeKind::Box;
  block->color = firstShapes.front()->color;
  // A shade larger than the models, so where both are drawn the block hides them cleanly.
  block->size = (box.max - box.min) * kStandInGrowth;
  block->offset = (box.max + box.min) * 0.5f;
  block->minDistance = lodDistance;
}

}  // namespace game
