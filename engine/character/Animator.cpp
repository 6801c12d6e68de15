/*
 * Keeps the name and start time of the playing state, a short log of plays and a sparse list of
 * layer weights. Play checks the name against the controller and logs it, while Awake and
 * SetController go straight to Enter, so entry states do not appear in the history. Weights are
 * stored only up to the highest layer that was set, and both accessors supply the same defaults
 * for the rest.
 */
#include "engine/character/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

constexpr size_t kHistoryLimit = 512;

struct BonePlace {
  HumanBone bone;
  const char* name;
  Vec3 local;  // on a figure about 1.8 m tall facing +Z, arms hanging a little forward
};
constexpr BonePlace kBones[] = {
    {HumanBone::Head, "Head", {0, 1.65f, 0}},
    {HumanBone::LeftHand, "LeftHand", {-0.25f, 0.95f, 0.15f}},
    {HumanBone::RightHand, "RightHand", {0.25f, 0.95f, 0.15f}},
};

// Each HumanBone needs a row in kBones, since the search result is dereferenced as it is.
const BonePlace& PlaceOf(HumanBone bone) {
  return *std::find_if(std::begin(kBones), std::end(kBones),
                       [&](const BonePlace& b) { return b.bone == bone; });
}

// Depth first: a child's whole subtree is searched before its next sibling, and the root's own
// name is not tested.
GameObject* FindDescendant(GameObject* root, std::string_view name) {
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i);
    if (child->name() == name) return child;
    if (GameObject* deeper = FindDescendant(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

const char* BoneName(HumanBone bone) { return PlaceOf(bone).name; }

bool AnimatorController::HasState(std::string_view state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::Awake() {
  // A state played before Awake is kept.
  if (state_.empty() && !controller.states.empty()) Enter(controller.states.front());
}

void Animator::SetController(const AnimatorController& replacement) {
  controller = replacement;
  // Only shrinks: three stored weights under a two-layer controller become two, and the surviving
  // layers keep their values.
  weights_.resize(std::min(weights_.size(), static_cast<size_t>(controller.layerCount())));
  // Returning without Enter leaves stateStart_ alone, so a state both controllers share keeps its
  // running time.
  if (controller.states.empty() || controller.HasState(state_)) return;
  Enter(controller.states.front());
}

void Animator::Play(const std::string& state) {
  if (!controller.states.empty() && !controller.HasState(state)) {
    Log::Error("Animator on '" + gameObject()->name() + "': no state '" + state + "' in controller '" +
               controller.name + "'");
    return;
  }
  // Playing the current state again restarts its time.
  Enter(state);
  history_.push_back({state, world().time().frameCount()});
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  stateStart_ = world().time().time();
}

float Animator::stateTime() const { return static_cast<float>(world().time().time() - stateStart_); }

bool Animator::HasLayer(int layer) const { return layer >= 0 && layer < layerCount(); }

void Animator::SetLayerWeight(int layer, float weight) {
  if (!HasLayer(layer)) {
    Log::Error("Animator on '" + gameObject()->name() + "': no layer " + std::to_string(layer) +
               " in controller '" + controller.name + "'");
    return;
  }
  auto index = static_cast<size_t>(layer);
  if (weights_.size() <= index) {
    size_t from = weights_.size();
    weights_.resize(index + 1);
    // Fills the gap with defaults: setting layer 2 to 0.5 on an empty list stores 1, 0, 0.5.
    for (size_t i = from; i <= index; ++i) weights_[i] = i == 0 ? 1.0f : 0.0f;
  }
  weights_[index] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  if (!HasLayer(layer)) return 0;
  auto index = static_cast<size_t>(layer);
  if (index < weights_.size()) return weights_[index];
  return layer == 0 ? 1.0f : 0.0f;
}

Transform* Animator::GetBoneTransform(HumanBone bone) {
  const BonePlace& place = PlaceOf(bone);
  if (GameObject* found = FindDescendant(gameObject(), place.name)) return &found->transform();
  // The new object bears the bone's name below this one, so the next call finds it instead of
  // making another.
  GameObject* made = world().CreateObject(place.name, gameObject());
  made->transform().localPosition = place.local;
  return &made->transform();
}

}  // namespace eng
