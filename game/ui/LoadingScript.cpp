// Scene changes behind the loading screen.
#include "game/ui/LoadingScript.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"

namespace game {

void LoadingScript::Start() {
  if (canLoadScene) LoadScene();
}

void LoadingScript::LoadScene(std::string sname) {
  if (RefusedWhileLoading(sname)) return;
  sceneToLoad = std::move(sname);
  LoadScene();
}

void LoadingScript::LoadScene() {
  if (RefusedWhileLoading(sceneToLoad)) return;
  loading_ = true;
  canLoadScene = false;
  onTransitionEnd = nullptr;
  world().time().SetTimeScale(1);
  ShowTransition(loadingFillTime, false);
  StartCoroutine(StartLoading());
}

void LoadingScript::ShowTransition(float transTime, bool disableAfterFill) {
  gameObject()->SetActive(true);
  if (!loadingFiller) return;
  eng::Ref<eng::GameObject> screen(gameObject());
  eng::tween::FillAmount(*loadingFiller, 1.0f, transTime).From(0.0f).OnComplete([screen, disableAfterFill] {
    if (onTransitionEnd) onTransitionEnd();
    if (disableAfterFill && screen) screen->SetActive(false);
  });
}

// One load at a time: a second one would take the place the first routine waits on, and the
// first would then wait for ever on a load held back behind its own.
bool LoadingScript::RefusedWhileLoading(const std::string& sname) const {
  if (!loading_) return false;
  eng::Log::Info("LoadingScript: a scene is loading already; '" + sname + "' is not loaded");
  return true;
}

// Every end of a load that stays in this scene hides the screen, which ends the routine too.
void LoadingScript::OnDisable() { loading_ = false; }

bool LoadingScript::IsShowing() const { return gameObject()->activeInHierarchy(); }

bool LoadingScript::BarIsFull() const { return !loadingFiller || loadingFiller->fillAmount >= 1.0f; }

eng::Routine LoadingScript::HideWhenFull() {
  co_await eng::WaitUntil([this] { return BarIsFull(); });
  gameObject()->SetActive(false);
}

eng::Routine LoadingScript::StartLoading() {
  if (sceneToLoad.empty()) {
    co_await HideWhenFull();
    co_return;
  }
  sceneAsyncOp = world().scenes().LoadSceneAsync(sceneToLoad, eng::LoadSceneMode::Single);
  sceneAsyncOp->allowSceneActivation = false;
  eng::Log::Info("now lets wait");
  co_await eng::WaitUntil([this] { return sceneAsyncOp->progress() >= kReadyProgress && BarIsFull(); });
  eng::Log::Info("ao finished with loading filler");
  // A name without a scene file fails at once, so by now the load has told which it is.
  if (!sceneAsyncOp->failed()) {
    eng::Log::Info("Loading Scene");
    sceneAsyncOp->allowSceneActivation = true;
    co_return;
  }
  co_await HideWhenFull();
}

}  // namespace game
