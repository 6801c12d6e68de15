// A bounding-volume tree over a list of boxes, the broad phase of the physics queries. Built in
// one pass (median split on the longest axis) and rebuilt whenever a box changes; rebuilding and
// walking it reuse its storage, so queries allocate nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/Shapes.h"

namespace eng {

class AabbTree {
 public:
  void Build(std::span<const Aabb> boxes);

  // Calls `visit(item, limit)` for every item whose box the ray enters within `limit`, nearest
  // boxes first; `visit` returns the new limit (smaller after a hit), which prunes the rest.
  template <class Visit>
  void Raycast(Vec3 origin, Vec3 inverseDirection, float limit, Visit&& visit) const;

  // Calls `visit(item)` for every item whose box the sphere touches.
  template <class Visit>
  void Overlap(Vec3 center, float radius, Visit&& visit) const;

 private:
  static constexpr int kLeafSize = 8;
  static constexpr int kMaxDepth = 64;

  // A leaf holds items_[first, first + count); an inner node (count 0) has its left child right
  // after it and its right child at `right`.
  struct Node {
    Aabb box;
    int first = 0;
    int count = 0;
    int right = 0;
  };

  int BuildRange(std::span<const Aabb> boxes, int first, int count, int depth);

  std::vector<Node> nodes_;
  std::vector<int> items_;
  std::vector<Aabb> itemBoxes_;  // the items' own boxes, in the order of items_
};

template <class Visit>
void AabbTree::Raycast(Vec3 origin, Vec3 inverseDirection, float limit, Visit&& visit) const {
  if (nodes_.empty() || RayEntersAabb(origin, inverseDirection, limit, nodes_[0].box) < 0) return;
  struct Pending {
    int node;
    float entry;
  };
  Pending stack[kMaxDepth + 1];
  int top = 0;
  stack[top++] = {0, 0};
  while (top > 0) {
    Pending p = stack[--top];
    if (p.entry > limit) continue;
    const Node& n = nodes_[static_cast<size_t>(p.node)];
    if (n.count > 0) {
      for (int i = n.first; i < n.first + n.count; ++i) {
        float entry = RayEntersAabb(origin, inverseDirection, limit, itemBoxes_[static_cast<size_t>(i)]);
        if (entry >= 0) limit = visit(items_[static_cast<size_t>(i)], limit);
      }
      continue;
    }
    int left = p.node + 1;
    float tl = RayEntersAabb(origin, inverseDirection, limit, nodes_[static_cast<size_t>(left)].box);
    float tr = RayEntersAabb(origin, inverseDirection, limit, nodes_[static_cast<size_t>(n.right)].box);
    // The nearer child goes on top so it is walked first.
    Pending near{left, tl}, far{n.right, tr};
    if (tr >= 0 && (tl < 0 || tr < tl)) std::swap(near, far);
    if (far.entry >= 0) stack[top++] = far;
    if (near.entry >= 0) stack[top++] = near;
  }
}

template <class Visit>
void AabbTree::Overlap(Vec3 center, float radius, Visit&& visit) const {
  if (nodes_.empty()) return;
  int stack[kMaxDepth + 1];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (!SphereTouchesAabb(center, radius, n.box)) continue;
    if (n.count > 0) {
      for (int i = n.first; i < n.first + n.count; ++i)
        if (SphereTouchesAabb(center, radius, itemBoxes_[static_cast<size_t>(i)]))
          visit(items_[static_cast<size_t>(i)]);
      continue;
    }
    stack[top++] = n.right;
    stack[top++] = static_cast<int>(&n - nodes_.data()) + 1;
  }
}

}  // namespace eng
