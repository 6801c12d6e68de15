// The canvas registry and the text metrics of a world.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// Scene rank (loaded scenes in order, the persistent scene last), then sibling indices from the
// root down: comparing two such paths gives hierarchy order.
std::vector<int> HierarchyPath(World& world, const GameObject& object) {
  // Gathered from the object upwards and then reversed, so the scene rank is compared first. A
  // path that is a prefix of another sorts before it, which puts a parent below its descendants:
  // {0, 2}, {0, 2, 1}, {1, 0}.
  std::vector<int> path;
  const GameObject* g = &object;
  for (; g->parent(); g = g->parent()) path.push_back(g->GetSiblingIndex());
  path.push_back(g->GetSiblingIndex());
  const auto& scenes = world.loadedScenes();
  // The rank past the last loaded scene stands when the object's scene is not in the list.
  int rank = static_cast<int>(scenes.size());
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == g->scene()) rank = static_cast<int>(i);
  path.push_back(rank);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), metrics_(std::make_shared<ApproximateTextMetrics>()) {}

void UiSystem::SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
  // Null brings back the approximate model, so `metrics_` is never null and textMetrics() can
  // dereference it.
  metrics_ = metrics ? std::move(metrics) : std::make_shared<ApproximateTextMetrics>();
}

void UiSystem::Add(Canvas* canvas) {
  // Adding a canvas twice keeps one entry. The pointers are not owned, so a canvas must be removed
  // before it is destroyed.
  if (std::find(enabled_.begin(), enabled_.end(), canvas) == enabled_.end()) enabled_.push_back(canvas);
}

void UiSystem::Remove(Canvas* canvas) { std::erase(enabled_, canvas); }

// The returned list is a member that the next call rebuilds, so do not hold on to it across calls.
const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() {
  ordered_.clear();
  for (Canvas* c : enabled_)
    if (c->isRootCanvas()) ordered_.push_back(c);
  if (ordered_.size() < 2) return ordered_;
  // Paths are built once per canvas here, not in every comparison of the sort.
  std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
  for (Canvas* c : ordered_) keyed.emplace_back(c, HierarchyPath(world_, *c->gameObject()));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  for (size_t i = 0; i < keyed.size(); ++i) ordered_[i] = keyed[i].first;
  return ordered_;
}

}  // namespace eng
