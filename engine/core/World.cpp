/*
 * Runs the frame and owns the scenes, taking components through their hooks from Awake to
 * OnDestroy. SyncComponent compares what a component should be with its flags and calls the hooks
 * that close the gap. Enabling a new component queues it for Start, and RunStarts then moves it to
 * the update list. Hooks can change these lists while they are walked, so removed entries turn
 * null and are cleared out later. Destroy only queues an object; the flushes late in Step delete
 * it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace eng {

namespace {
World* g_current = nullptr;

void CollectPreOrder(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (int i = 0; i < g->childCount(); ++i) CollectPreOrder(g->GetChild(i), out);
}
}  // namespace

namespace detail {
int64_t CurrentFrame() { return World::Current().time().frameCount(); }
double CurrentGameTime() { return World::Current().time().time(); }
double CurrentRealTime() { return World::Current().time().unscaledTime(); }
// An owner that is not a component can run routines at any time. For a component only its object's
// activity counts, not its own enabled flag.
bool OwnerRunsRoutines(const Object* owner) {
  const auto* c = dynamic_cast<const Component*>(owner);
  return !c || (c->gameObject() && c->gameObject()->activeInHierarchy());
}
}  // namespace detail

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  assert(!g_current && "one world at a time");
  g_current = this;
  sceneManager_ = std::make_unique<SceneManager>(*this);
  active_ = &CreateScene("Untitled");
}

World::~World() {
  // From here on SyncComponent does nothing, so hooks called during the teardown cannot wake or
  // enable other components.
  tearingDown_ = true;
  sceneManager_->CancelPending();
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  while (!persistent_->roots_.empty()) DestroyNow(persistent_->roots_.back().get());
  routines_.KillAll();
  // Released only after the scenes' objects, whose OnDisable and OnDestroy hooks may still want a
  // service; the last in the order goes first.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
  services_.clear();
  sceneManager_.reset();
  g_current = nullptr;
}

World& World::Current() {
  assert(g_current && "no world exists");
  return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

// --- frame -------------------------------------------------------------------------------

void World::Step(float realSeconds) {
  time_.BeginFrame(realSeconds);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
  // Comes before the updates, so a component gets its first Update in the same frame as its Start.
  RunStarts();
  RunUpdates(false);
  routines_.ResumeDue(time_.frameCount(), time_.time(), time_.unscaledTime());
  RunDelayedCalls();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();
  RunUpdates(true);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
  routines_.ResumeEndOfFrame(time_.frameCount());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
  FlushDestroyQueue();
  sceneManager_->ProcessPending();
  FlushDestroyQueue();  // what a loaded scene's Awake destroyed never reaches Start
  CompactUpdateList();
}

void World::Run(int frames, float step) {
  for (int i = 0; i < frames; ++i) Step(step);
}

void World::RunStarts() {
  // Components enabled while Starts run wait for the next frame.
  startBatch_.swap(startQueue_);
  for (Component* c : startBatch_) {
    // TearDown blanks the entry of a component that an earlier Start in this batch destroyed.
    if (!c) continue;
    // Cleared even if the component is skipped below, so that enabling it later queues it again.
    c->startQueued_ = false;
    if (!c->enabledState_ || c->started_) continue;
    // Set before the call: if Start switches the component off and on, RegisterEnabled lists it
    // for updates instead of queueing a second Start. The index check below then avoids a double
    // entry.
    c->started_ = true;
    c->Start();
    if (c->enabledState_ && c->updateIndex_ < 0) {
      c->updateIndex_ = static_cast<int>(updateList_.size());
      updateList_.push_back(c);
    }
  }
  startBatch_.clear();
}

void World::RunUpdates(bool late) {
  // The size is read on every pass, so a started component that a hook enables again is appended
  // and still updated in this loop.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    if (late) c->LateUpdate();
    else c->Update();
  }
}

// Slides the remaining entries down in order and rewrites their indices: {A, null, C} becomes {A,
// C}, and C's index goes from 2 to 1. It must not run inside RunUpdates, whose loop would then
// skip entries.
void World::CompactUpdateList() {
  if (!updateListHasHoles_) return;
  size_t out = 0;
  for (Component* c : updateList_) {
    if (!c) continue;
    c->updateIndex_ = static_cast<int>(out);
    updateList_[out++] = c;
  }
  updateList_.resize(out);
  updateListHasHoles_ = false;
}

void World::AddDelayedCall(Component* owner, std::function<void()> action, float seconds) {
  delayedCalls_.push_back({Ref<Component>(owner), time_.time() + seconds, time_.frameCount(), std::move(action)});
}

void World::CancelDelayedCalls(Component* owner) {
  for (auto& call : delayedCalls_)
    if (call.owner == owner) call.owner = nullptr;
}

void World::RunDelayedCalls() {
  for (size_t i = 0; i < delayedCalls_.size(); ++i) {
    DelayedCall& call = delayedCalls_[i];
    // A call waits at least until the next frame, even with 0 seconds. Added in frame 5 at time
    // 2.0 with 0.5 seconds, it runs in the first later frame whose time reaches 2.5; the 1e-6
    // absorbs rounding.
    if (!call.owner || call.sinceFrame >= time_.frameCount() || time_.time() + 1e-6 < call.due) continue;
    auto action = std::move(call.action);
    // A null owner marks the entry as spent. Cancelling uses the same mark, so nothing is erased
    // until the loop is over.
    call.owner = nullptr;
    action();  // may add delayed calls; `call` is not used after this
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.owner == nullptr; });
}

// --- scenes and objects ------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return *scenes_.back();
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == persistent_.get()) return;
  while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  bool wasActive = active_ == scene;
  scenes_.erase(it);
  // Falls back to the first scene left. With none left it is null, and CreateObject makes a new
  // scene when it needs one.
  if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

GameObject* World::CreateObject(std::string name, GameObject* parent, Scene* scene) {
  std::unique_ptr<GameObject> made(new GameObject(*this, std::move(name)));
  GameObject* g = made.get();
  if (!parent && !scene) scene = active_ ? active_ : &CreateScene("Untitled");
  // A root created while no scene is active makes its own scene the active one.
  if (!parent && !active_) active_ = scene;
  Attach(std::move(made), parent, parent ? nullptr : scene);
  g->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return g;
}

// An index outside the list appends. Only a root gets a scene pointer, so moving a root takes its
// whole subtree along without touching the children.
void World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index) {
  GameObject* g = object.get();
  auto& list = parent ? parent->children_ : scene->roots_;
  auto pos = index < 0 || index > static_cast<int>(list.size()) ? list.end() : list.begin() + index;
  list.insert(pos, std::move(object));
  g->parent_ = parent;
  g->scene_ = parent ? nullptr : scene;
}

// Gives ownership to the caller, who attaches the object elsewhere or lets it be deleted. The
// object must be in its parent's or scene's list. No hooks run here.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  auto& list = object->parent_ ? object->parent_->children_ : object->scene()->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  object->parent_ = nullptr;
  object->scene_ = nullptr;
  return owned;
}

void World::DontDestroyOnLoad(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  Attach(Detach(root), nullptr, persistent_.get());
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& g) {
    if (g.CompareTag(tag)) found = &g;
    return found != nullptr;
  });
  return found;
}

// Walks depth first, parents before children, with the persistent scene last. An inactive object
// hides its whole subtree, and returning true from `visit` ends the walk. `visit` must not add or
// remove objects, as the lists are being iterated.
void World::ForEachActiveObject(const std::function<bool(GameObject&)>& visit) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& g) {
    if (!g.activeInHierarchy_) return false;
    if (visit(g)) return true;
    for (auto& child : g.children_)
      if (walk(*child)) return true;
    return false;
  };
  for (auto& scene : scenes_)
    for (auto& root : scene->roots_)
      if (walk(*root)) return;
  for (auto& root : persistent_->roots_)
    if (walk(*root)) return;
}

// --- lifecycle ---------------------------------------------------------------------------

void World::UpdateActivity(GameObject* root) {
  std::vector<GameObject*> changed;
  std::function<void(GameObject*)> recompute = [&](GameObject* g) {
    // Reads the parent's new value, which works because parents are recomputed before their
    // children.
    bool want = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
    if (want != g->activeInHierarchy_) {
      g->activeInHierarchy_ = want;
      changed.push_back(g);
    }
    for (auto& child : g->children_) recompute(child.get());
  };
  recompute(root);
  // Under a hold the flags are already up to date but no hook has run; a later Awaken catches up
  // from them.
  if (lifecycleHold_ > 0 || changed.empty()) return;
  // Descendants follow the root's change, so the first entry tells the direction for all of them.
  bool nowActive = changed.front()->activeInHierarchy_;
  // Entering runs parents first; leaving runs children first.
  if (!nowActive) std::reverse(changed.begin(), changed.end());
  for (GameObject* g : changed)
    for (size_t i = 0; i < g->components_.size(); ++i) SyncComponent(g->components_[i].get());
}

// Each component gets its Awake and OnEnable together before the next one's turn, so an Awake
// cannot count on later components or child objects being awake.
void World::Awaken(GameObject* root) {
  std::vector<GameObject*> order;
  CollectPreOrder(root, order);
  for (GameObject* g : order)
    for (size_t i = 0; i < g->components_.size(); ++i) SyncComponent(g->components_[i].get());
}

void World::SyncComponent(Component* c) {
  if (lifecycleHold_ > 0 || tearingDown_) return;
  GameObject& g = *c->gameObject_;
  if (g.activeInHierarchy_ && !c->awoken_) {
    // Set before the hook, so a nested sync from inside Awake does not call it again.
    c->awoken_ = true;
    c->Awake();
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  bool shouldRun = g.activeInHierarchy_ && c->enabled_ && c->awoken_;
  if (shouldRun && !c->enabledState_) {
    c->enabledState_ = true;
    // Registered before the hook, so an OnEnable that disables its own component finds an entry to
    // remove.
    RegisterEnabled(c);
    c->OnEnable();
  } else if (!shouldRun && c->enabledState_) {
    c->enabledState_ = false;
    UnregisterEnabled(c);
    c->OnDisable();
  }
  // Disabling just the component leaves its routines running; only an inactive object stops them.
  if (!g.activeInHierarchy_) routines_.StopAll(c);
}

void World::RegisterEnabled(Component* c) {
  if (!c->started_) {
    // The flag stays set while a disabled component sits in the queue, so toggling it does not
    // queue it twice.
    if (!c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
    return;
  }
  if (c->updateIndex_ < 0) {
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
  }
}

void World::UnregisterEnabled(Component* c) {
  if (c->updateIndex_ >= 0) {
    // Blanked rather than erased, because RunUpdates may be walking the list and the other
    // components' stored indices must stay valid.
    updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    updateListHasHoles_ = true;
  }
}

// --- destruction ---------------------------------------------------------------------------

void World::Destroy(Object* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object->Tracker());
}

void World::FlushDestroyQueue() {
  // Destruction hooks may queue more; those go in the same flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // Null when the object is already gone, for example a component whose GameObject came earlier
    // in the queue.
    Object* o = destroyQueue_[i]->target;
    if (o) DestroyNow(o);
  }
  destroyQueue_.clear();
}

void World::DestroyImmediate(Object* object) {
  if (object) DestroyNow(object);
}

// Goes children first and components last to first, the reverse of the order in Awaken.
void World::TearDown(GameObject* g) {
  for (size_t i = g->children_.size(); i-- > 0;) TearDown(g->children_[i].get());
  for (size_t i = g->components_.size(); i-- > 0;) TearDown(g->components_[i].get());
}

void World::TearDown(Component* c) {
  if (c->enabledState_) {
    c->enabledState_ = false;
    UnregisterEnabled(c);
    c->OnDisable();
  }
  // A component that was never awoken gets no OnDestroy.
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  routines_.StopAll(c);
  // Both lists hold raw pointers, so the entries are blanked before the component is freed.
  std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
  std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
}

void World::DestroyNow(Object* object) {
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    // The hooks run while the object is still in the tree and can reach its parent; it is detached
    // and freed after that.
    TearDown(g);
    auto owned = Detach(g);
    owned.reset();
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  TearDown(c);
  std::erase_if(c->gameObject_->components_, [&](auto& p) { return p.get() == c; });
}

// Systems run in the order they were added, and adding one twice has no effect.
void World::AddSystem(FrameSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

}  // namespace eng
