// The animator of a character: which state of its controller plays, since when, and the
// weights of the controller's layers. There is no clip data: the window renderer poses the
// body from the state name and its time. Tests read what was played, and in which frame,
// from history().
//
// A controller is a named set of state names (the first is the entry state) and layer names
// (the base layer first). Playing a state the controller lacks is an error and changes
// nothing; a controller without states accepts any name. Replacing the controller keeps the
// current state playing if the new one has it, else enters the new entry state.
//
// Bones: GetBoneTransform finds the descendant object named after the bone ("RightHand", ...)
// or makes one at a typical place on a standing figure.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct AnimatorController {
  std::string name;
  std::vector<std::string> states;
  std::vector<std::string> layers;

  bool HasState(std::string_view state) const;
  int layerCount() const { return layers.empty() ? 1 : static_cast<int>(layers.size()); }
};

enum class HumanBone { Head, LeftHand, RightHand };

struct AnimatorPlay {
  std::string state;
  int64_t frame = 0;
};

class Animator : public Component {
 public:
  // Set from scene data; at run time replace it through SetController.
  AnimatorController controller;

  void SetController(const AnimatorController& replacement);

  void Play(const std::string& state);
  const std::string& currentState() const { return state_; }
  // Game seconds since the current state began.
  float stateTime() const;

  // Weights are kept between 0 and 1; the base layer starts at 1, the others at 0.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  int layerCount() const { return controller.layerCount(); }

  Transform* GetBoneTransform(HumanBone bone);

  // Every Play, oldest first (the latest few hundred).
  const std::deque<AnimatorPlay>& history() const { return history_; }

  void Awake() override;

 private:
  void Enter(const std::string& state);
  bool HasLayer(int layer) const;

  std::string state_;
  double stateStart_ = 0;
  std::vector<float> weights_;
  std::deque<AnimatorPlay> history_;
};

const char* BoneName(HumanBone bone);

}  // namespace eng
