// The loading screen that every scene change goes through. It resets the time scale to 1, shows
// a bar that fills over `loadingFillTime`, loads the next scene in the background as the single
// scene with its activation held back, and lets it replace the current scene (this screen with
// it) only when both the bar is full and the load is ready. The screen is therefore shown for at
// least `loadingFillTime`, longer when loading takes longer. A scene name that no scene file
// answers to leaves the game where it is and hides the screen.
//
// A load asked for while one is in flight is refused with a log line; the screen is "up" from
// LoadScene until the new scene replaces it or it hides itself.
//
// With `canLoadScene` set it starts by itself on its first frame (at most once); with an empty
// `sceneToLoad` it then only covers its own scene for one fill and hides itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingScript : public eng::Component {
 public:
  // A held-back load stops at this progress.
  static constexpr float kReadyProgress = 0.9f;

  float loadingFillTime = 3;  // seconds
  eng::Ref<eng::Image> loadingFiller;  // fill amount 0 to 1
  std::string sceneToLoad;
  bool canLoadScene = false;
  std::shared_ptr<eng::AsyncOperation> sceneAsyncOp;
  // Called when a fill completes; cleared by every LoadScene.
  static inline std::function<void()> onTransitionEnd;

  void LoadScene(std::string sname);
  void LoadScene();
  void ShowTransition(float transTime, bool disableAfterFill);
  // The screen covers the game (loading, or one fill of ShowTransition).
  bool IsShowing() const;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  eng::Routine StartLoading();
  bool RefusedWhileLoading(const std::string& sname) const;
  bool BarIsFull() const;
  // Hides the screen once the bar is full.
  eng::Routine HideWhenFull();

  bool loading_ = false;  // from LoadScene until the scene switches or the screen hides
};

}  // namespace game
