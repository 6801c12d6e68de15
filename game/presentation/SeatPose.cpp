#include "game/presentation/SeatPose.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace game {

namespace {

bool IsSitting(eng::FigureAction action) {
  return action == eng::FigureAction::SittingTyping || action == eng::FigureAction::Sitting;
}

}  // namespace

bool SeatPose::Sits(const eng::CharacterFigure& figure) const {
  if (!IsSitting(figure.action())) return false;
  eng::Vec3 apart = figure.transform().position() - transform().position();
  apart.y = 0;
  return apart.SqrLength() <= within * within;
}

// Looked for before the figures are posed, from the action each showed last.
void SeatPose::Update() {
  eng::CharacterFigure* found = sitter_ && sitter_->isActiveAndEnabled() && Sits(*sitter_) ? sitter_.get() : nullptr;
  if (!found)
    for (eng::CharacterFigure* figure : world().Service<eng::RenderScene>().figures())
      if (!figure->poser() && Sits(*figure)) {
        found = figure;
        break;
      }
  if (found != sitter_.get()) Seat(found);
}

void SeatPose::OnDisable() { Seat(nullptr); }

void SeatPose::Seat(eng::CharacterFigure* figure) {
  if (sitter_ && sitter_->poser() == this) sitter_->SetPoser(nullptr);
  sitter_ = figure;
  if (figure) figure->SetPoser(this);
}

void SeatPose::Adjust(const eng::CharacterFigure& figure, eng::FigurePose& shown) {
  shown = pose;
  const eng::Transform& body = figure.transform();
  auto reach = [&](const eng::Ref<eng::GameObject>& target, eng::LimbPose& arm, float side) {
    if (!target) return;
    bool reached = false;
    eng::LimbPose toTarget =
        eng::ArmReaching(shown, figure.look, side, body.InverseTransformPoint(target->transform().position()), &reached);
    if (reached) arm = toTarget;
  };
  reach(leftHandOn, shown.leftArm, -1);
  reach(rightHandOn, shown.rightArm, 1);
}

}  // namespace game
