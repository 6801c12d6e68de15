// The window's input source: SDL's mouse, touch and keyboard events turned into the input
// state's events. Positions become pixels of the drawable with the origin at the bottom-left
// (SDL counts points from the top-left); touches, which SDL reports in fractions of the window,
// get small finger ids of their own, reused once lifted. Mouse events that SDL makes up from
// touches are dropped, as the touches drive the pointer already. Losing the focus lets go of
// everything. The window loop hands each event to Handle; the input state polls at the start of
// the frame.
//
// Game controllers come through SDL's game-controller interface: the left stick moves, the right
// stick looks, A is Enter (the focused popup button, else the interaction button) and B or Back
// is Escape (close the top popup, else pause). Android's back key is Escape too.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace app {

// The game's key for a physical key (layout independent, so W A S D stay where they are), or
// Key::None for keys the game does not know.
eng::Key KeyFor(SDL_Scancode scancode);

class SdlInput : public eng::InputSource {
 public:
  // Sticks read as still within this part of their travel.
  static constexpr float kStickDeadZone = 0.2f;

  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The window's size in points and its drawable's in pixels.
  void SetSizes(eng::Vec2 windowPoints, eng::Vec2 drawablePixels);
  void Handle(const SDL_Event& event);
  void Poll(std::vector<eng::InputEvent>& events) override;

 private:
  eng::Vec2 FromWindow(float x, float y) const;
  eng::Vec2 FromFraction(float x, float y) const;
  int FingerFor(SDL_FingerID finger);
  int SlotOf(SDL_FingerID finger) const;  // -1 for a finger not down
  int LiftFinger(SDL_FingerID finger);
  void HandleMouse(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleController(const SDL_Event& event);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);

  std::vector<eng::InputEvent> queued_;
  std::vector<SDL_FingerID> fingers_;  // index = finger id; SDL's id + 1, or 0 where free
  eng::Vec2 window_{1, 1}, drawable_{1, 1};
  std::vector<SDL_GameController*> controllers_;
  eng::Vec2 leftStick_, rightStick_;  // raw, -1 to 1, y down as SDL reports it
};

}  // namespace app
