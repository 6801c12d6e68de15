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
  sceneToLoad = std::move(sname);
  LoadScene();
}

void LoadingScript::LoadScene() {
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
