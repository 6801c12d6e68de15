/*
 * Builds a row of product models when the object wakes and, if a LOD distance is set, adds plain
 * blocks that replace them from afar. The blocks are sized from the first and last models, so the
 * models have to be placed before they are measured.
 */
#include "game/checkout/ProductRow.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/render/ShapeRenderer.h"

namespace game {

namespace {

constexpr float kStandInGrowth = 1.03f;
constexpr float kBandGrowth = 1.08f;

struct Box {
  eng::Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
  // Starts inside out, with min above max, so the first point added sets both. It is computed from
  // min, which must stay declared first.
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
      // Each bit of corner picks a side on one axis: 5 is binary 101 and gives (0.5, -0.5, 0.5).
      const eng::Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      const eng::Vec3 local = shape->offset + eng::Vec3{sign.x * shape->size.x, sign.y * shape->size.y,
                                                        sign.z * shape->size.z};
      // All eight corners go through world space into the frame, so a rotated shape is still fully
      // enclosed.
      box.Add(frame.InverseTransformPoint(shape->transform().TransformPoint(local)));
    }
  return box;
}

// The box round a row from its first model's shapes to its last's, in the row's space.
Box RowBounds(const std::vector<eng::ShapeRenderer*>& first, const std::vector<eng::ShapeRenderer*>& last,
              const eng::Transform& row) {
  Box box = LocalBounds(first, row);
  const Box end = LocalBounds(last, row);
  box.Add(end.min);
  box.Add(end.max);
  return box;
}

void AddBlock(eng::GameObject& row, const Box& box, eng::Color color, eng::Vec3 growth, float minDistance) {
  auto* block = row.AddComponent<eng::ShapeRenderer>();
  block->shape = eng::ShapeKind::Box;
  block->color = color;
  const eng::Vec3 size = box.max - box.min;
  block->size = {size.x * growth.x, size.y * growth.y, size.z * growth.z};
  block->offset = (box.max + box.min) * 0.5f;
  block->minDistance = minDistance;
}

}  // namespace

void ProductRow::Awake() {
  // Six models 0.25 apart start at -0.625 and end at 0.625; a single one sits at 0.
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
  const std::vector<eng::ShapeRenderer*> first = firstModel.GetComponentsInChildren<eng::ShapeRenderer>();
  const std::vector<eng::ShapeRenderer*> last = lastModel.GetComponentsInChildren<eng::ShapeRenderer>();
  // Shapes of the two end models are paired by index, so unequal lists get no blocks.
  if (first.empty() || first.size() != last.size()) return;
  const Box whole = RowBounds(first, last, transform());
  // Measured in world space, so the row's scale counts. With a lodDistance of 10 and a half length
  // of 0.7, blocks start at 10 and models end at 10.7.
  const float halfLength = (transform().TransformPoint({whole.max.x, 0, 0}) - transform().position()).Length();
  // Runs before the blocks are added, so that they do not receive this maximum distance
  // themselves.
  for (eng::ShapeRenderer* shape : gameObject()->GetComponentsInChildren<eng::ShapeRenderer>())
    shape->maxDistance = lodDistance + halfLength;
  // A shade larger than the models, so where both are drawn the blocks hide them cleanly; the
  // label's block stands out of the body's.
  const float grow = kStandInGrowth;
  AddBlock(*gameObject(), whole, first[0]->color, {grow, grow, grow}, lodDistance);
  if (first.size() > 1)
    AddBlock(*gameObject(), RowBounds({first[1]}, {last[1]}, transform()), first[1]->color,
             {grow, kBandGrowth, kBandGrowth}, lodDistance);
}

}  // namespace game
