#include "engine/core/SceneManager.h"

#include <thread>

#include "engine/core/HeapMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() { CancelPending(); }

void SceneManager::CancelPending() {
  if (worker_) worker_->Drain();
  pending_.clear();
}

void SceneManager::Parse(Request& request) const {
  if (!source_) {
    request.error = "no scene source is set up";
    return;
  }
  request.plan = source_->ParseScene(request.name, request.error);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto request = std::make_shared<Request>(Request{name, mode, std::make_shared<AsyncOperation>(), nullptr, {},
                                                   std::make_shared<std::atomic<bool>>(false), false, 0});
  pending_.push_back(std::move(request));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto request = std::make_shared<Request>(Request{name, mode, std::make_shared<AsyncOperation>(), nullptr, {},
                                                   std::make_shared<std::atomic<bool>>(false), true,
                                                   world_.time().unscaledTime() + extraLoadSeconds_});
  if (!worker_) worker_ = std::make_unique<WorkerThread>();
  worker_->Post([this, request] {
    Parse(*request);
    request->parsed->store(true, std::memory_order_release);
  });
  pending_.push_back(request);
  return request->op;
}

bool SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  Request request{name, mode, std::make_shared<AsyncOperation>(), nullptr, {}, nullptr, false, 0};
  Parse(request);
  const bool loaded = Activate(request);
  request.plan.reset();
  if (loaded) ReturnFreeHeapMemory();
  return loaded;
}

void SceneManager::ProcessPending() {
  // Requests are carried out in the order they were made; a held-back one holds the rest.
  while (!pending_.empty()) {
    Request& r = *pending_.front();
    if (r.async) {
      if (deterministic_ && !r.parsed->load(std::memory_order_acquire)) worker_->Drain();
      bool ready = r.parsed->load(std::memory_order_acquire) && world_.time().unscaledTime() + 1e-6 >= r.readyAt;
      if (!ready) return;
      r.op->progress_ = 0.9f;
      if (!r.op->allowSceneActivation && r.plan) return;
    } else {
      Parse(r);
    }
    const bool replaced = Activate(r) && r.mode == LoadSceneMode::Single;
    pending_.erase(pending_.begin());
    if (replaced) ReturnFreeHeapMemory();  // the old scene and the parsed file are gone
  }
}

bool SceneManager::Fail(Request& r) {
  r.op->failed_ = true;
  Log::Error("Scene '" + r.name + "' could not be loaded: " + r.error);
  return false;
}

bool SceneManager::Activate(Request& r) {
  r.op->done_ = true;
  r.op->progress_ = 1.0f;
  if (!r.plan) return Fail(r);
  // Build first, so a file that fails to build leaves the loaded scenes as they were.
  Scene& scene = world_.CreateScene(r.name);
  bool built;
  {
    World::LifecycleHold hold(world_);
    built = source_->BuildScene(*r.plan, scene, r.error);
  }
  if (!built) {
    world_.UnloadScene(&scene);
    return Fail(r);
  }
  if (r.mode == LoadSceneMode::Single) {
    Prefs::Flush();  // a scene change is a safe point: what was changed so far is on disk
    for (size_t i = world_.loadedScenes().size(); i-- > 0;) {
      Scene* old = world_.loadedScenes()[i].get();
      if (old != &scene) world_.UnloadScene(old);
    }
  }
  if (r.mode == LoadSceneMode::Single || !world_.activeScene()) world_.SetActiveScene(&scene);
  // Hooks may move roots to the persistent scene or add new ones, so the roots are taken first.
  // Handles, as a hook may also destroy a root that is still to be woken.
  std::vector<Ref<GameObject>> roots;
  for (auto& root : scene.roots()) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (root) world_.Awaken(root.get());
  return true;
}

Scene* SceneManager::GetActiveScene() const { return world_.activeScene(); }

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : world_.loadedScenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(world_.loadedScenes().size()); }

}  // namespace eng
