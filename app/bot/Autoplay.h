// The autoplay bot: plays the game as a player would, through the input source only (taps on
// the buttons it sees, the on-screen stick, drags on free screen), deciding from what is on
// screen (PlayerView). Every few frames it looks, and when its last action is done it does the
// first thing that applies: close an ad, accept a popup, press an instruction's or a line's
// Next, the interaction button (once standing), a checkout stage, the level-complete popup's
// Next, the menu's Play; else walk to the marker the level shows (LevelPlan) and aim at what it
// leads to.
//
// It logs what a player would take in, one line each, beginning "Autoplay: ": the levels that
// start and complete, every instruction and line it reads before pressing Next, every button it
// presses and every label in the world (speech bubbles, signs, the billing screen) once it has
// stood unchanged for a moment. After
// `levelsToPlay` completions it ends the run with code 0 once the next level has started; a
// watchdog ends it with code 3 when nothing visible changes for 180 s of game time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/RunEnd.h"
#include "app/bot/PlayerView.h"
#include "app/bot/Sightings.h"
#include "app/bot/Steering.h"
#include "app/bot/Watchdog.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {
class GameObject;
class ScriptedInput;
class ThirdPersonController;
class World;
}  // namespace eng

namespace app::bot {

struct ItemDrag;
struct LevelPlan;

class Autoplay : public eng::FrameSystem {
 public:
  static constexpr int kLookEveryFrames = 6;
  static constexpr int kDragFrames = 6;
  static constexpr int kExitNoProgress = 3;
  static constexpr double kSettleSeconds = 0.5;

  struct Settings {
    int levelsToPlay = 0;  // 0: play on
    double watchdogSeconds = Watchdog::kDefaultLimitSeconds;
    // Called once the shot, screen texts and speech seen have stood for kSettleSeconds in a
  // combination not told before.
    std::function<void()> onMoment;
  };

  Autoplay(eng::World& world, Settings settings, RunEnd& end);

  void OnFrameEnd() override;

  int completions() const { return completions_; }

 private:
  void Look();
  void NoteLevel();
  // Since when each button now shown has been shown.
  void NoteButtons();
  double SecondsSeen(const std::string& path) const;
  // Logs each world label that has stood unchanged for kSettleSeconds, once per text.
  void NoteWorldTexts();
  // A change of shot, instruction or speech, told to onMoment.
  void NoteMoment();
  bool PressNextButton();
  void Pressed(const SeenButton& button, const std::string& what);
  bool WalkOrAim();
  // Walks to `place` and, once within `stopDistance`, aims at `aimAt` (`what`, for the log) when
  // given.
  bool WalkThenAim(const eng::ThirdPersonController& avatar, eng::Vec3 place, float stopDistance,
                   std::optional<eng::Vec3> aimAt, std::string_view what);
  bool Aim(eng::Vec3 target, std::string_view what);
  bool DragItem(const ItemDrag& drag);
  // Holds a finger on the on-screen stick, pushed along `direction`; zero lifts it.
  void SetStick(eng::Vec2 direction);
  void LiftStickFinger();
  // The stick finger has been up for `seconds` at least.
  bool StandingFor(double seconds) const;
  std::string Summary() const;
  std::string SpeechShown() const;
  std::string ButtonsShown() const;

  eng::World& world_;
  Settings settings_;
  RunEnd& end_;
  eng::ScriptedInput& input_;
  PlayerView view_;
  Watchdog watchdog_;
  Walker walker_;
  Sightings sightings_;
  eng::Vec2 stick_;
  bool stickHeld_ = false;  // the bot's stick finger is down
  double liftedAt_ = 0;     // when it was last lifted
  eng::Ref<eng::GameObject> level_;
  struct Label {
    std::string text;
    double since = 0;
    bool told = false;
  };

  std::map<std::string, double> buttonsSince_;
  std::map<std::string, Label> labels_;  // world labels by path
  std::string lastInstruction_;
  std::string headingFor_;  // the object the marker walked to last leads to
  std::string used_;        // what the interaction button was pressed for on the way or there
  std::string seenMoment_, toldMoment_;
  double seenSince_ = 0;
  int completions_ = 0;
};

}  // namespace app::bot
