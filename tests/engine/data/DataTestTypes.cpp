// Registration of the data tests' component types and the fixture's helpers.
#include "DataTestTypes.h"

#include "engine/data/Builder.h"
#include "engine/data/Template.h"

namespace datatest {

// The list is a function-local static, so it is built on first use and lives until the process
// ends. Entries would carry over from one test to the next if the DataTest constructor did not
// clear it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The registry is global but the fixture is constructed for each test, so the static flag lets the
// first call register and turns later ones into no-ops.
void RegisterTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = eng::data::ComponentRegistry::Global();
  r.Enum<Mood>({{Mood::Calm, "Calm"}, {Mood::Cheerful, "Cheerful"}, {Mood::Angry, "Angry"}});
  r.Record<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
  r.Register<Target>("Target")
      .Method("Hit", &Target::Hit)
      .Method("Add", &Target::Add)
      .Method("Scale", &Target::Scale)
      .Method("Light", &Target::Light)
      .Method("Say", &Target::Say);
  r.Register<Everything>("Everything")
      .Field("flag", &Everything::flag)
      .Field("count", &Everything::count)
      .Field("small", &Everything::small)
      .Field("speed", &Everything::speed)
      .Field("precise", &Everything::precise)
      .Field("label", &Everything::label)
      .Field("size", &Everything::size)
      .Field("offset", &Everything::offset)
      .Field("turn", &Everything::turn)
      .Field("tint", &Everything::tint)
      .Field("mood", &Everything::mood)
      .Field("numbers", &Everything::numbers)
      .Field("range", &Everything::range)
      .Field("ranges", &Everything::ranges)
      .Field("other", &Everything::other)
      .Field("target", &Everything::target)
      .Field("others", &Everything::others)
      .Field("onFire", &Everything::onFire)
      .Field("onCount", &Everything::onCount)
      .Field("prefab", &Everything::prefab);
  r.Register<Probe>("Probe").Field("id", &Probe::id).Field("buddy", &Probe::buddy);
  r.Register<Mover>("Mover").Field("keep", &Mover::keep).Field("victim", &Mover::victim);
}

// Both actions take effect while the load is still waking objects, so a test can change the set of
// objects from inside a hook. The move comes before the destruction.
void Mover::Awake() {
  if (keep) world().DontDestroyOnLoad(gameObject());
  if (victim) world().DestroyImmediate(victim.get());
}

// The cache is cleared after the root moves to this test's folder, so a resource cached under an
// earlier root is not served for the same name.
DataTest::DataTest() {
  RegisterTestTypes();
  Journal().clear();
  eng::data::Assets::SetRoot(assets_.path());
  eng::data::Resources::ClearCache();
  eng::data::InstallSceneSource(world());
}

// `objects` is pasted in as raw JSON, so the caller supplies the brackets of the list. Each call
// overwrites the same file.
bool DataTest::LoadObjects(const std::string& objects) {
  Write("scenes/Test.json", "{\"objects\": " + objects + "}");
  return LoadNow("Test");
}

eng::GameObject* DataTest::Find(const std::string& path) {
  return eng::data::FindInLoadedScenes(world(), path);
}

int DataTest::ObjectCount() {
  int count = 0;
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse into the
  // children.
  auto countAll = [&](auto& self, const eng::GameObject& g) -> void {
    ++count;
    for (auto& child : g.children()) self(self, *child);
  };
  for (auto& scene : world().loadedScenes())
    for (auto& root : scene->roots()) countAll(countAll, *root);
  // Objects moved by DontDestroyOnLoad sit in the persistent scene, which is walked separately so
  // that they count too.
  for (auto& root : world().persistentScene().roots()) countAll(countAll, *root);
  return count;
}

}  // namespace datatest
