// Data layer: loading a scene file of 5,000 objects (read, parse, build, bind), and its parts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Builder.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/Parser.h"
#include "engine/data/Registry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAisles = 50;
constexpr int kShelvesPerAisle = 99;  // 50 aisles + 4,950 shelves = 5,000 objects

struct Spinner : eng::Component {
  float speed = 0;
  eng::Vec3 axis;
  eng::Color tint;
  int steps = 0;
};

// Covers references to an object and to a component, next to plain values. Each of the 4,950
// shelves has one with both references set, so a load has 9,900 to bind.
struct Linker : eng::Component {
  eng::Ref<eng::GameObject> next;
  eng::Ref<Spinner> spinner;
  std::string label;
  bool flag = false;
};

// The names must match the "type" values and keys that Shelf and BigScene write, and must be
// registered before a plan is built.
void RegisterBenchTypes() {
  auto& r = eng::data::ComponentRegistry::Global();
  r.Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("axis", &Spinner::axis)
      .Field("tint", &Spinner::tint)
      .Field("steps", &Spinner::steps);
  r.Register<Linker>("Linker")
      .Field("next", &Linker::next)
      .Field("spinner", &Linker::spinner)
      .Field("label", &Linker::label)
      .Field("flag", &Linker::flag);
}

// The modulo keeps the last reference inside the aisle: in aisle 3, shelf 98 gets (98 + 1) % 99 =
// 0 and points back at "Aisle3/Shelf0".
std::string Shelf(int aisle, int shelf) {
  // Each shelf points at the next one (a forward reference) and at its aisle's spinner.
  int next = (shelf + 1) % kShelvesPerAisle;
  std::string a = "Aisle" + std::to_string(aisle);
  return R"({"name": "Shelf)" + std::to_string(shelf) + R"(", "position": [)" + std::to_string(shelf) +
         R"(, 0, 1.5], "rotation": [0, 90, 0], "tag": "Shelf", "components": [
          {"type": "Spinner", "speed": 1.25, "axis": [0, 1, 0], "tint": "#ff8800", "steps": 3},
          {"type": "Linker", "next": ")" +
         a + "/Shelf" + std::to_string(next) + R"(", "spinner": ")" + a +
         R"(", "label": "shelf label", "flag": true}]})";
}

// JSON allows no comma after the last element, so shelves put theirs in front of every one but the
// first, and aisles end with one except the last. Aisles stand 4 apart: aisle 49 is at z = 196.
std::string BigScene() {
  std::string text = "{\"objects\": [\n";
  for (int aisle = 0; aisle < kAisles; ++aisle) {
    text += R"({"name": "Aisle)" + std::to_string(aisle) + R"(", "position": [0, 0, )" +
            std::to_string(aisle * 4) +
            R"(], "components": [{"type": "Spinner", "speed": 2, "axis": [1, 0, 0], "tint": [1, 1, 1]}],
            "children": [)";
    for (int shelf = 0; shelf < kShelvesPerAisle; ++shelf)
      text += (shelf ? ",\n" : "\n") + Shelf(aisle, shelf);
    text += aisle + 1 < kAisles ? "]},\n" : "]}\n";
  }
  return text + "]}\n";
}

// A temporary assets root holding scenes/Big.json, removed at exit.
class BigSceneFiles {
 public:
  BigSceneFiles() {
    std::string pattern = (fs::temp_directory_path() / "sm-data-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; the pattern
    // then holds the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    fs::create_directories(root_ / "scenes");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its size is read below.
    std::ofstream(root_ / "scenes" / "Big.json", std::ios::binary) << BigScene();
    bytes_ = static_cast<int64_t>(fs::file_size(root_ / "scenes" / "Big.json"));
    RegisterBenchTypes();
    eng::data::Assets::SetRoot(root_);
  }
  ~BigSceneFiles() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path file() const { return root_ / "scenes" / "Big.json"; }
  int64_t bytes() const { return bytes_; }

 private:
  fs::path root_;
  int64_t bytes_ = 0;
};

// The folder, the type registration and the assets root are set up once, on the first call, and
// shared by the benchmarks in this process.
const BigSceneFiles& Files() {
  static BigSceneFiles files;
  return files;
}

// The whole load through the scene manager: read, parse, build, bind, wake.
void BM_LoadScene5000Objects(benchmark::State& state) {
  // Called for its effect: the file, types and root must exist before the first load, and writing
  // them stays out of the timed loop.
  Files();
  eng::World world;
  eng::data::InstallSceneSource(world);
  for (auto _ : state) {
    if (!world.scenes().LoadSceneNow("Big", eng::LoadSceneMode::Additive)) state.SkipWithError("load failed");
    state.PauseTiming();
    // Unloading with the clock stopped keeps additive loads from piling up, and leaves one scene
    // named "Big" for the lookup to find.
    world.UnloadScene(world.scenes().GetSceneByName("Big"));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * Files().bytes());
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

// Reading and parsing only, as the worker thread does it.
void BM_ParseScene5000Objects(benchmark::State& state) {
  for (auto _ : state) {
    auto plan = eng::data::ParsePlanFile(Files().file(), eng::data::PlanKind::Scene, "Big");
    if (!plan->ok()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(plan);
  }
  state.SetBytesProcessed(state.iterations() * Files().bytes());
}
BENCHMARK(BM_ParseScene5000Objects)->Unit(benchmark::kMillisecond);

// Building and binding a parsed plan only, as the main thread does it.
void BM_BuildScene5000Objects(benchmark::State& state) {
  // Parsed once outside the loop; every iteration builds from the same plan.
  auto plan = eng::data::ParsePlanFile(Files().file(), eng::data::PlanKind::Scene, "Big");
  eng::World world;
  for (auto _ : state) {
    eng::Scene& scene = world.CreateScene("Big");
    {
      // The inner block ends the hold before the timer pauses, so the work of releasing it is
      // measured too. The builder, declared after it, is destroyed first.
      eng::World::LifecycleHold hold(world);
      eng::data::Builder builder(world, *plan, nullptr);
      builder.BuildRoots(&scene);
      // Binding waits until all roots are built, since a shelf may name one that comes later, as
      // Shelf0 names Shelf1.
      builder.BindReferences();
      if (!builder.ok()) state.SkipWithError("build failed");
    }
    state.PauseTiming();
    world.UnloadScene(&scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildScene5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
