// A seat that poses whoever sits on it: a figure in a sitting action whose spot is within
// `within` of the seat's object shows `pose` (hips on the seat, knees bent, feet on the rail),
// and each hand lies on its target object while the target is in the arm's reach, so a cashier's
// hand holds the scanner wherever the scan takes it and the other rests on the counter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/CharacterFigure.h"

namespace game {

class SeatPose : public eng::Component, public eng::FigurePoser {
 public:
  eng::FigurePose pose;
  eng::Ref<eng::GameObject> leftHandOn, rightHandOn;  // either may be empty: the arm keeps `pose`
  float within = 0.3f;                                 // metres, along the floor

  // The figure sitting here now, if any.
  eng::CharacterFigure* sitter() const { return sitter_.get(); }

  void Adjust(const eng::CharacterFigure& figure, eng::FigurePose& shown) override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Sits(const eng::CharacterFigure& figure) const;
  void Seat(eng::CharacterFigure* figure);

  eng::Ref<eng::CharacterFigure> sitter_;
};

}  // namespace game
