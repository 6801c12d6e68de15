// Component types registered for the data tests, and a fixture whose assets root is a fresh
// temporary folder with the scene source installed.
#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetChecker.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace datatest {

// Hook calls of Probe components, as "<id>.<hook>".
std::vector<std::string>& Journal();

enum class Mood { Calm, Cheerful, Angry };

struct Range {
  float min = 0;
  float max = 0;
};

// The receiver of scene-configured calls.
struct Target : eng::Component {
  int hits = 0;
  int total = 0;
  float scale = 1;
  bool lit = false;
  std::string word;
  void Hit() { ++hits; }
  void Add(int n) { total += n; }
  void Scale(float s) { scale = s; }
  void Light(bool on) { lit = on; }
  void Say(const std::string& w) { word = w; }
};

// One field of every kind the data files can set.
struct Everything : eng::Component {
  bool flag = false;
  int count = 0;
  unsigned char small = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  eng::Vec2 size;
  eng::Vec3 offset;
  eng::Quat turn;
  eng::Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  Range range;
  std::vector<Range> ranges;
  eng::Ref<eng::GameObject> other;
  eng::Ref<Target> target;
  std::vector<eng::Ref<eng::GameObject>> others;
  eng::Event<> onFire;
  eng::Event<int> onCount;
  eng::data::Template prefab;
};

// Notes its hooks in the journal; remembers whether its reference was bound when Awake ran.
struct Probe : eng::Component {
  std::string id = "probe";
  eng::Ref<eng::GameObject> buddy;
  bool buddyBoundAtAwake = false;
  int updates = 0;
  void Awake() override {
    buddyBoundAtAwake = buddy != nullptr;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { Journal().push_back(id + "." + hook); }
};

// On Awake, moves its object to the persistent scene (`keep`) and destroys `victim` at once.
struct Mover : eng::Component {
  bool keep = false;
  eng::Ref<eng::GameObject> victim;
  void Awake() override;
};

// Registers the types above once.
void RegisterTestTypes();

class DataTest : public test::WorldTest {
 protected:
  DataTest();

  // Writes `text` to <assets root>/<relative>.
  void Write(const std::string& relative, const std::string& text) {
    test::WriteFile(assets_ / relative, text);
  }
  // Writes scenes/Test.json as {"objects": <objects>} and loads it at once.
  bool LoadObjects(const std::string& objects);
  bool LoadNow(const std::string& scene, eng::LoadSceneMode mode = eng::LoadSceneMode::Single) {
    return world().scenes().LoadSceneNow(scene, mode);
  }
  // An object by path among the loaded scenes' roots.
  eng::GameObject* Find(const std::string& path);
  int ObjectCount();
  bool Logged(const std::string& fragment) { return log_->Contains(fragment); }

  test::TempDir assets_;
};

}  // namespace datatest
