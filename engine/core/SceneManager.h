// Loading scenes by name. A load is carried out at the end of the frame (after deferred
// destruction); a single-mode load replaces every loaded scene except the persistent one, an
// additive load adds a scene. An asynchronous load reads and parses the file on a worker thread;
// its progress goes to 0.9 when the file is parsed and holds there while activation is held
// back (`allowSceneActivation` false), then to 1 when the scene is built.
//
// With `SetDeterministic(true)` (headless and test runs) the end of the frame waits for a parse
// that is still running, so a load always completes on the frame after it was asked for and a
// run is reproducible frame by frame.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSource.h"
#include "engine/core/WorkerThread.h"

namespace eng {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void SetSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* source() const { return source_.get(); }
  void SetDeterministic(bool deterministic) { deterministic_ = deterministic; }
  // Extra seconds each parse takes, to stage slow loading in tests and demos.
  void SetExtraLoadSeconds(float seconds) { extraLoadSeconds_ = seconds; }

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once, outside the frame (start-up and tests); false when the file failed.
  bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  Scene* GetActiveScene() const;
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const;

  // Called by the world at the end of each frame.
  void ProcessPending();
  void CancelPending();

 private:
  struct Request {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const ScenePlan> plan;
    std::string error;
    std::shared_ptr<std::atomic<bool>> parsed;  // written by the worker
    bool async;
    double readyAt;  // real time before which the load is not finished
  };

  void Parse(Request& request) const;
  bool Activate(Request& request);
  bool Fail(Request& request);  // marks the load failed and logs why

  World& world_;
  std::shared_ptr<SceneSource> source_;
  std::vector<std::shared_ptr<Request>> pending_;
  bool deterministic_ = false;
  float extraLoadSeconds_ = 0;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace eng
