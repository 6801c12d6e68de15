#include "app/bot/Autoplay.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "app/LiveCounts.h"
#include "app/bot/LevelPlan.h"
#include "engine/camera/Camera.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"

namespace app::bot {

namespace {

enum class Press { Ad, Popup, Instruction, Line, Phone, Interact, Stage, LevelComplete, Play };

constexpr std::string_view kInteractButton = "Interaction/InteractBtn";

struct ButtonRule {
  std::string_view path;  // the end of the button's path
  Press kind;
  std::string_view text;  // the screen text read before pressing, or empty
  double lookSeconds = 0.3;  // how long a player looks at it before pressing
};

// The buttons that move the game on, in the order a player deals with them. Pause, settings,
// links, the reward offer and the ways back to the menu are left alone.
constexpr std::array kNextButtons{
    ButtonRule{"FullScreenAd/Close", Press::Ad, ""},
    ButtonRule{"PrivacyPolicyPopup/Panel/OkBtn", Press::Popup, ""},
    ButtonRule{"RatePopup/Panel/CloseBtn", Press::Popup, ""},
    ButtonRule{"InstructionBar/NextBtn", Press::Instruction, "InstructionBar/Message"},
    ButtonRule{"InstructionPanel/NextBtn", Press::Instruction, "InstructionPanel/Message"},
    ButtonRule{"DialogueNextBtn", Press::Line, ""},
    // A phone call: answered, then each line read and acknowledged.
    ButtonRule{"PhoneCall/Phone/IncomingCall/AnswerBtn", Press::Popup, ""},
    ButtonRule{"PhoneCall/Phone/InCall/NextBtn", Press::Phone, "PhoneCall/Phone/InCall/Message"},
    ButtonRule{kInteractButton, Press::Interact, ""},
    // The checkout's stages, each shown only while its step waits.
    ButtonRule{"CheckCustomerBtn", Press::Stage, ""},
    ButtonRule{"MachineStartBtn", Press::Stage, ""},
    ButtonRule{"ScanBtn", Press::Stage, ""},
    ButtonRule{"PrintBillBtn", Press::Stage, ""},
    ButtonRule{"CollectCashBtn", Press::Stage, ""},
    ButtonRule{"LevelCompletePopup/Panel/NextBtn", Press::LevelComplete, "LevelCompletePopup/Panel/Amount"},
    // A player takes in the menu for a while first.
    ButtonRule{"MenuCanvas/PlayBtn", Press::Play, "", 5.0},
};

constexpr float kAimTolerancePixels = 6;
// The finger on the movement stick, apart from the one that taps and drags.
constexpr int kStickFinger = 1;
// A held stick whose knob sits nearer its centre than this share of the push has let go of the
// finger (it was hidden meanwhile): a player lifts and presses again.
constexpr float kKnobLetGoShare = 0.25f;
// On a screen 720 pixels high one drag covers at most 180 pixels, so a wide turn can take several
// looks.
constexpr float kAimMaxDragShare = 0.25f;  // of the screen's height per drag

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void Say(const std::string& line) { eng::Log::Info("Autoplay: " + line); }

}  // namespace

Autoplay::Autoplay(eng::World& world, Settings settings, RunEnd& end)
    : world_(world),
      settings_(settings),
      end_(end),
      input_(world.Service<eng::Input>().AddSource<eng::ScriptedInput>()),
      watchdog_(settings.watchdogSeconds) {}

void Autoplay::OnFrameEnd() {
  if (end_.requested() || world_.time().frameCount() % kLookEveryFrames != 0) return;
  Look();
}

void Autoplay::Look() {
  view_.Look(world_);
  NoteButtons();
  NoteWorldTexts();
  NoteLevel();
  if (const LevelPlan* plan = FindLevelPlan(view_.level())) sightings_.Note(world_, *plan, view_.shot());
  NoteMoment();
  if (end_.requested()) return;
  if (watchdog_.Observe(Summary(), world_.time().unscaledTime())) {
    eng::Log::Error("Autoplay: no progress for " + std::to_string(static_cast<int>(settings_.watchdogSeconds)) +
                    " s of game time in level " + Quoted(view_.level()) + " (scene " + Quoted(view_.scene()) +
                    "); last instruction: " + (lastInstruction_.empty() ? "none" : Quoted(lastInstruction_)) +
                    "; buttons shown: " + ButtonsShown());
    end_.Request(kExitNoProgress);
    return;
  }
  if (!input_.idle()) return;  // the last action is still being carried out
  if (PressNextButton()) return;
  WalkOrAim();
}

// A new level object under the level manager is a level that has started.
void Autoplay::NoteLevel() {
  const eng::GameObject* shown = view_.levelObject();
  if (!shown || level_.get() == shown) return;
  level_ = const_cast<eng::GameObject*>(shown);
  walker_.Forget();
  sightings_.Forget();
  Say("level " + Quoted(view_.level()) + " started");
  Say("live after " + std::to_string(completions_) + " level(s): " + LiveCounts::Of(world_).Describe());
  if (settings_.levelsToPlay > 0 && completions_ >= settings_.levelsToPlay) {
    Say("played " + std::to_string(completions_) + " level(s)");
    end_.Request(0);
  }
}

// Rebuilds the map from the buttons shown now, keeping the first time of those that stayed. One
// that vanished is dropped, so its wait starts again: first seen at 10.0, missing from the look at
// 10.2 and back at 10.5, it counts from 10.5.
void Autoplay::NoteButtons() {
  const double now = world_.time().unscaledTime();
  std::map<std::string, double> seen;
  for (const SeenButton& b : view_.buttons()) {
    auto before = buttonsSince_.find(b.path);
    seen.emplace(b.path, before == buttonsSince_.end() ? now : before->second);
  }
  buttonsSince_.swap(seen);
}

void Autoplay::NoteWorldTexts() {
  const double now = world_.time().unscaledTime();
  std::map<std::string, Label> seen;
  for (const SeenText& t : view_.worldTexts()) {
    auto before = labels_.find(t.path);
    // A label keeps its start time and told flag only while its text is unchanged. A text that
    // holds for kSettleSeconds is thus logged once, and one that keeps changing faster than that
    // is not logged.
    Label label = before != labels_.end() && before->second.text == t.text ? before->second : Label{t.text, now, false};
    if (!label.told && now - label.since >= kSettleSeconds) {
      label.told = true;
      Say("sees " + Quoted(t.text) + " at " + t.path);
    }
    seen.emplace(t.path, label);
  }
  labels_.swap(seen);
}

// Must read the same clock as NoteButtons; a button that is not in the map counts as seen for 0
// seconds.
double Autoplay::SecondsSeen(const std::string& path) const {
  auto it = buttonsSince_.find(path);
  return it == buttonsSince_.end() ? 0 : world_.time().unscaledTime() - it->second;
}

bool Autoplay::PressNextButton() {
  for (const ButtonRule& rule : kNextButtons) {
    const SeenButton* button = view_.Button(rule.path);
    if (!button || SecondsSeen(button->path) < rule.lookSeconds) continue;
    // A thing offered on the way is used once there and standing: a tap while still gliding
    // can lose the offer.
    if (rule.kind == Press::Interact && !StandingFor(rule.lookSeconds)) continue;
    const std::string text = rule.text.empty() ? "" : view_.ScreenText(rule.text);
    switch (rule.kind) {
      case Press::Instruction:
        lastInstruction_ = text;
        used_.clear();
        Say("instruction " + Quoted(text));
        break;
      case Press::Interact: used_ = headingFor_; break;
      case Press::Line: Say("line " + Quoted(SpeechShown())); break;
      case Press::Phone: Say("phone " + Quoted(view_.ScreenText("PhoneCall/Phone/InCall/Name") + " " + text)); break;
      case Press::LevelComplete:
        ++completions_;
        Say("level " + Quoted(view_.level()) + " complete, reward " + text + ", cash " +
            view_.ScreenText("CashBar/Amount"));
        break;
      default: break;
    }
    Say("presses " + button->path);
    SetStick({});
    input_.Tap(button->centre);
    return true;
  }
  return false;
}

bool Autoplay::StandingFor(double seconds) const {
  return !stickHeld_ && world_.time().unscaledTime() - liftedAt_ >= seconds;
}

std::string Autoplay::ButtonsShown() const {
  std::string all;
  for (const SeenButton& b : view_.buttons()) all += (all.empty() ? "" : ", ") + b.path;
  return all.empty() ? "none" : all;
}

std::string Autoplay::SpeechShown() const {
  std::string all;
  for (const SeenText& t : view_.worldTexts())
    if (t.speech) all += (all.empty() ? "" : " / ") + t.text;
  return all;
}

bool Autoplay::WalkOrAim() {
  const LevelPlan* plan = FindLevelPlan(view_.level());
  eng::ThirdPersonController* avatar = view_.avatar();
  if (!plan || !avatar) {
    SetStick({});
    return false;
  }
  // A player drags once the instruction is read and gone, not while it is still on screen.
  const bool instructionShown = !view_.ScreenText("InstructionBar/Message").empty();
  for (const ItemDrag& drag : plan->drags)
    if (drag.whileInstruction == lastInstruction_ && !instructionShown && DragItem(drag)) return true;
  for (const Marker& marker : plan->markers) {
    eng::GameObject* shown = FindShown(world_, marker.path);
    if (!shown || !(marker.whileInstruction.empty() || marker.whileInstruction == lastInstruction_)) continue;
    // What was used on the way or here is not aimed at again until the next instruction; the
    // next one of a group ("Boxes/*") is.
    eng::GameObject* target = marker.aimAt.empty() ? nullptr : FindShown(world_, marker.aimAt);
    headingFor_ = target ? PathOf(*target) : "";
    if (headingFor_ == used_) target = nullptr;
    return WalkThenAim(*avatar, shown->transform().position(), marker.stopDistance,
                       target ? std::optional(target->transform().position()) : std::nullopt, marker.aimAt);
  }
  for (const Sighting& sighting : plan->sightings)
    if (sighting.whileInstruction == lastInstruction_)
      if (const auto seen = sightings_.Where(sighting.object)) {
        headingFor_ = sighting.object;
        return WalkThenAim(*avatar, *seen, sighting.stopDistance, sighting.object == used_ ? std::nullopt : seen,
                           sighting.object);
      }
  SetStick({});
  return false;
}

bool Autoplay::WalkThenAim(const eng::ThirdPersonController& avatar, eng::Vec3 place, float stopDistance,
                           std::optional<eng::Vec3> aimAt, std::string_view what) {
  const eng::Vec2 stick = walker_.Steer(world_, eng::Camera::main(), avatar.transform().position(), place,
                                        stopDistance, world_.time().unscaledTime());
  SetStick(stick);
  if (stick == eng::Vec2{} && aimAt) return Aim(*aimAt, what);
  return true;
}

// Turns the view until the aimed point lies under the screen-centre dot; the interaction
// button that then shows is pressed at a later look. A button already offered on arrival needs
// no turn, as for a player who walked up facing the thing.
bool Autoplay::Aim(eng::Vec3 target, std::string_view what) {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera || view_.Button(kInteractButton)) return false;
  const float height = static_cast<float>(eng::Screen::height());
  const eng::Vec2 start{static_cast<float>(eng::Screen::width()) * 0.5f, height * 0.5f};
  if (world_.Service<eng::EventSystem>().IsOverUI(start)) return false;
  const auto drag = AimDrag(*camera, target, start, kAimTolerancePixels,
                            height * kAimMaxDragShare);
  if (!drag) return false;
  Say("turns the view toward " + std::string(what));
  input_.Drag(drag->from, drag->to, kDragFrames);
  return true;
}

// Drags the product on top of the box to the drop point, where both are seen on screen.
bool Autoplay::DragItem(const ItemDrag& drag) {
  const eng::Camera* camera = eng::Camera::main();
  eng::GameObject* group = FindShown(world_, drag.from);
  eng::GameObject* target = FindShown(world_, drag.to);
  if (!camera || !group || !target) return false;
  // Only the first active child is considered. If it or the drop point is behind the camera the
  // method gives up, and WalkOrAim can go on to a marker and move the avatar instead.
  for (const auto& item : group->children()) {
    if (!item->activeSelf()) continue;
    const eng::Vec3 from = camera->WorldToScreenPoint(item->transform().position());
    const eng::Vec3 to = camera->WorldToScreenPoint(target->transform().position());
    if (from.z <= 0 || to.z <= 0) return false;  // behind the camera
    SetStick({});
    Say("drags " + PathOf(*item) + " to " + drag.to);
    input_.Drag({from.x, from.y}, {to.x, to.y}, kDragFrames);
    return true;
  }
  return false;
}

void Autoplay::SetStick(eng::Vec2 direction) {
  const SeenStick* stick = view_.stick();
  if (direction == eng::Vec2{} || !stick) {
    LiftStickFinger();
    return;
  }
  const eng::Vec2 push = stick->centre + direction * stick->reach;
  const eng::Vec2 knobOffset = stick->knob - stick->centre;
  const bool letGo = std::sqrt(eng::Vec2::Dot(knobOffset, knobOffset)) < kKnobLetGoShare * stick->reach;
  if (stickHeld_ && letGo) LiftStickFinger();
  if (!stickHeld_) {
    input_.TouchBegin(kStickFinger, stick->centre);
    stickHeld_ = true;
  } else if (direction == stick_) {
    return;
  }
  input_.TouchMove(kStickFinger, push);
  stick_ = direction;
}

void Autoplay::LiftStickFinger() {
  if (stickHeld_) {
    input_.TouchEnd(kStickFinger);
    liftedAt_ = world_.time().unscaledTime();
  }
  stickHeld_ = false;
  stick_ = {};
}

void Autoplay::NoteMoment() {
  if (!settings_.onMoment) return;
  std::string moment = view_.shot() + "|";
  for (const SeenText& t : view_.screenTexts()) moment += t.text + ";";
  for (const SeenText& t : view_.worldTexts())
    if (t.speech) moment += t.text + ";";
  const double now = world_.time().unscaledTime();
  if (moment != seenMoment_) {  // a line being typed changes at every look: wait till it stands
    seenMoment_ = std::move(moment);
    seenSince_ = now;
    return;
  }
  if (seenMoment_ == toldMoment_ || now - seenSince_ < kSettleSeconds) return;
  toldMoment_ = seenMoment_;
  settings_.onMoment();
}

// What counts as progress: any change in what the player sees.
std::string Autoplay::Summary() const {
  // The avatar's position is not part of the string, so walking that changes nothing listed here
  // does not hold off the watchdog.
  std::string s = view_.scene() + "|" + view_.level() + "|" + view_.shot() + "|";
  for (const SeenButton& b : view_.buttons()) s += b.path + ";";
  for (const SeenText& t : view_.screenTexts()) s += t.text + ";";
  for (const SeenText& t : view_.worldTexts()) s += t.text + ";";
  if (const LevelPlan* plan = FindLevelPlan(view_.level()))
    for (const Marker& m : plan->markers)
      if (FindShown(world_, m.path)) s += m.path + ";";
  return s;
}

}  // namespace app::bot
