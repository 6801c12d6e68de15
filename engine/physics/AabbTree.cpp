/*
 * Builds the tree by splitting an index list at the median box centre, writing nodes depth first
 * into one array. The boxes are then copied in leaf order, so a query reads a leaf's boxes side by
 * side.
 */
#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <numeric>

namespace eng {

void AabbTree::Build(std::span<const Aabb> boxes) {
  nodes_.clear();
  items_.resize(boxes.size());
  std::iota(items_.begin(), items_.end(), 0);
  if (!boxes.empty()) BuildRange(boxes, 0, static_cast<int>(boxes.size()), 0);
  itemBoxes_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) itemBoxes_[i] = boxes[static_cast<size_t>(items_[i])];
}

int AabbTree::BuildRange(std::span<const Aabb> boxes, int first, int count, int depth) {
  auto item = [&](int i) -> const Aabb& {
    return boxes[static_cast<size_t>(items_[static_cast<size_t>(i)])];
  };
  // Kept as an index because the recursion's push_back can move the nodes.
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Aabb box = item(first);
  Aabb centres{box.Center(), box.Center()};
  for (int i = first + 1; i < first + count; ++i) {
    box = Aabb::Union(box, item(i));
    centres = Aabb::Union(centres, {item(i).Center(), item(i).Center()});
  }
  nodes_[static_cast<size_t>(index)].box = box;
  // The depth cap keeps the queries' fixed stacks large enough.
  if (count <= kLeafSize || depth >= kMaxDepth - 1) {
    nodes_[static_cast<size_t>(index)].first = first;
    nodes_[static_cast<size_t>(index)].count = count;
    return index;
  }
  Vec3 spread = centres.max - centres.min;
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  int half = count / 2;
  auto begin = items_.begin() + first;
  // Splitting by count leaves neither half empty even when all centres coincide: 9 items give 4
  // and 5.
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    return boxes[static_cast<size_t>(a)].Center()[axis] < boxes[static_cast<size_t>(b)].Center()[axis];
  });
  // Built first so that its root lands at index + 1, where queries look for it.
  BuildRange(boxes, first, half, depth + 1);
  int right = BuildRange(boxes, first + half, count - half, depth + 1);
  nodes_[static_cast<size_t>(index)].right = right;
  return index;
}

}  // namespace eng
