// Character figures: choosing the action, posing the body and moving the bones along.
#include "engine/render/CharacterFigure.h"

#include <algorithm>

#include "engine/character/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

namespace {

constexpr float kStrollSpeed = 0.3f;  // metres per second above which an idle figure walks
// The speed the walk cycle covers at its own pace; faster or slower figures step in proportion,
// within the cadence bounds, so feet neither slide nor tread on the spot.
constexpr float kNaturalWalkSpeed = 1.5f;
constexpr float kMinCadence = 0.5f, kMaxCadence = 2.5f;

// Layers and controllers named for what the hands hold raise the matching grip.
FigureGrip GripOf(const Animator& animator) {
  FigureGrip grip;
  const auto& layers = animator.controller.layers;
  for (int i = 1; i < static_cast<int>(layers.size()); ++i) {
    if (layers[static_cast<size_t>(i)] == "Trolley") grip.trolley = animator.GetLayerWeight(i);
    if (layers[static_cast<size_t>(i)] == "Basket") grip.basket = animator.GetLayerWeight(i);
  }
  if (animator.controller.name.find("Carry") != std::string::npos) grip.box = 1;
  return grip;
}

bool IsStepping(FigureAction action) {
  return action == FigureAction::Walking || action == FigureAction::PushingTrolley;
}

Transform* FindBone(GameObject& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    GameObject& child = *root.GetChild(i);
    if (child.name() == name) return &child.transform();
    if (Transform* deeper = FindBone(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void CharacterFigure::Awake() {
  if (!animator) animator = gameObject()->GetComponent<Animator>();
  Pose();
}

void CharacterFigure::OnEnable() {
  scene_ = &world().Service<RenderScene>();
  scene_->figures_.push_back(this);
  placed_ = false;
}

void CharacterFigure::OnDisable() {
  if (scene_) std::erase(scene_->figures_, this);
}

bool CharacterFigure::HiddenFrom(Vec3 eye) const {
  if (hideWithin <= 0) return false;
  const Vec3 feet = transform().position();
  const Vec3 up = transform().TransformPoint(bones_.head) - feet;
  const float along = std::clamp(Vec3::Dot(eye - feet, up) / std::max(up.SqrLength(), 1e-6f), 0.0f, 1.0f);
  return Vec3::Distance(eye, feet + up * along) < hideWithin;
}

void CharacterFigure::LateUpdate() {
  Pose();
  MoveBones();
}

void CharacterFigure::Pose() {
  Animator* a = animator.get();
  FigureAction wanted = a ? ActionFor(a->currentState()) : FigureAction::Standing;
  float seconds = a ? a->stateTime() : static_cast<float>(world().time().time());

  Vec3 position = transform().position();
  float dt = world().time().deltaTime();
  float speed = placed_ && dt > 0 ? Vec3::Distance(position, lastPosition_) / dt : 0;
  lastPosition_ = position;
  placed_ = true;
  if (wanted == FigureAction::Standing && speed > kStrollSpeed) wanted = FigureAction::Walking;
  if (IsStepping(wanted)) {
    walkPhase_ += dt * std::clamp(speed / kNaturalWalkSpeed, kMinCadence, kMaxCadence);
    seconds = walkPhase_;
  } else if (dt > 0) {
    walkPhase_ = 0;
  }
  action_ = wanted;
  FigurePose pose = PoseFor(action_, seconds);
  if (a) pose = WithGrip(pose, GripOf(*a));
  if (poser_) poser_->Adjust(*this, pose);
  pose_ = pose;
  bones_ = BonesOf(pose_, look);
  bodyStale_ = true;
}

const FigureBody& CharacterFigure::body() const {
  if (bodyStale_) body_ = BuildFigure(pose_, look);
  bodyStale_ = false;
  return body_;
}

void CharacterFigure::MoveBones() {
  if (!bonesLooked_) FindBones();
  const Transform& t = transform();
  auto place = [&](const Ref<GameObject>& bone, Vec3 local) {
    if (bone) bone->transform().SetPosition(t.TransformPoint(local));
  };
  place(head_, bones_.head);
  place(leftHand_, bones_.leftHand);
  place(rightHand_, bones_.rightHand);
}

// Looked for once: a figure without one of the bones does not search for it every frame.
void CharacterFigure::FindBones() {
  auto find = [this](HumanBone which) -> GameObject* {
    Transform* bone = FindBone(*gameObject(), BoneName(which));
    return bone ? bone->gameObject() : nullptr;
  };
  head_ = find(HumanBone::Head);
  leftHand_ = find(HumanBone::LeftHand);
  rightHand_ = find(HumanBone::RightHand);
  bonesLooked_ = true;
}

}  // namespace eng
