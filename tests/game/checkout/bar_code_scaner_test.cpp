// The barcode scanner of the assets' template, scanning for 4 s with the default timings: its
// moves, its ray and its sounds, frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioTestClips.h"
#include "engine/core/GameObject.h"
#include "game/checkout/BarCodeScaner.h"
#include "game/checkout/CheckoutFixture.h"
#include "game/ui/AudioController.h"
#include "support/ScopedPrefs.h"

namespace {

using game::AudioController;
using game::BarCodeScaner;
using game::ClipName;

// The name matters for the beep: the tests count active objects called "barCodeScaned".
eng::AudioClipPtr Clip(const std::string& name, double seconds) {
  return test::ConstantClip(0.1f, seconds, 1000, name);
}

class ScannerTest : public test::AssetsWorldTest {
 protected:
  void SetUp() override {
    AssetsWorldTest::SetUp();
    eng::GameObject* audioObject = eng::GameObject::Create("AudioController");
    // The object stays off while its clips are assigned, so the controller does not come alive
    // with an empty list.
    audioObject->SetActive(false);
    audio_ = audioObject->AddComponent<AudioController>();
    // The scanning clip lasts 1 s but has to sound through a 4 s scan, so it must loop; the beep
    // plays once.
    audio_->sfxAudios = {{ClipName::barcodeScaning, Clip("barcodeScaning", 1), true},
                         {ClipName::barCodeScaned, Clip("barCodeScaned", 0.2), false}};
    audioObject->SetActive(true);
    MakeScanner();
  }

  void MakeScanner() {
    eng::GameObject* counter = eng::GameObject::Create("Counter");
    // With the parent away from the origin, local and world positions differ, so mixing them up
    // would show in the position checks.
    counter->transform().localPosition = {10, 1.04f, 24};
    eng::GameObject* made = eng::data::Instantiate(eng::data::Resources::Load("Checkout/BarCodeScanner"), counter, false);
    ASSERT_NE(made, nullptr);
    scanner_ = made->GetComponent<BarCodeScaner>();
    ASSERT_NE(scanner_, nullptr);
    Frames(1);
  }

  eng::Transform& handle() { return scanner_->barCodeHandle->transform(); }
  bool RayShown() { return scanner_->barcodeHandleRayHolder->activeInHierarchy(); }
  // A source already queued for destruction counts as silent, though its entry may still be in the
  // list.
  bool ScanningSoundOn() {
    return std::any_of(audio_->loopingSfxSource.begin(), audio_->loopingSfxSource.end(),
                       [](const eng::Ref<eng::GameObject>& g) { return g && !g->IsDestroyQueued(); });
  }
  // Frames until `seconds` have passed since the scan began at frame 0.
  void Until(double seconds) {
    // The target is an absolute frame count, 0.417 s being frame 25, and only the difference is
    // played. Rounding therefore does not add up over several calls, but the times must be given
    // in rising order.
    const int target = static_cast<int>(seconds * 60.0 + 0.5);
    Frames(target - framesSinceScan_);
    framesSinceScan_ = target;
  }
  // `completions_` is not reset here, so it counts over all the scans of a test.
  void Scan() {
    scanner_->StartScaning(4, [this] { ++completions_; });
    framesSinceScan_ = 0;
  }

  test::ScopedPrefs prefs_;
  AudioController* audio_ = nullptr;
  BarCodeScaner* scanner_ = nullptr;
  int framesSinceScan_ = 0;
  int completions_ = 0;
};

float Distance(eng::Vec3 a, eng::Vec3 b) { return (a - b).Length(); }

TEST_F(ScannerTest, AScanLiftsSwingsSweepsBeepsAndReturnsOnTime) {
  const eng::Vec3 rest = scanner_->barCodeInitPosition;
  const eng::Vec3 lifted = rest + eng::Vec3{0, scanner_->initPositionUp, 0};
  const eng::Transform& pose = scanner_->barCodeEndPosition->transform();
  const eng::Quat restRotation = eng::Quat::Euler(scanner_->barCodeInitRotation);
  EXPECT_NEAR(Distance(rest, handle().position()), 0, 1e-5f);
  enum class Where { OnTheWay, Rising, Lifted, ScanningPose, Rest };
  struct Moment {
    double seconds;
    Where where;
    bool ray, scanningSound;
    int beeps, completions;  // a beep plays for 1.2 s
  };
  // The lift ends at 0.1 s, the swing at 0.4 s, the 4 s scan at 4.4 s and the way back at 4.8 s.
  // The later limits are checked one frame to either side: 0.383 and 0.417 s are frames 23 and 25
  // around frame 24. The beep from 4.4 s is over by 5.6 s, hence none at 6 s.
  const Moment moments[] = {
      {0.05, Where::Rising, false, false, 0, 0},
      {0.1, Where::Lifted, false, false, 0, 0},
      {0.383, Where::OnTheWay, false, false, 0, 0},  // a frame before the scanning pose
      {0.417, Where::ScanningPose, true, true, 0, 0},
      {4.383, Where::ScanningPose, true, true, 0, 0},
      {4.417, Where::OnTheWay, false, false, 1, 0},  // ray off, sound stopped, beep, way back
      {4.783, Where::OnTheWay, false, false, 1, 0},  // a frame before the rest
      {4.817, Where::Rest, false, false, 1, 1},
      {6.0, Where::Rest, false, false, 0, 1},
  };
  Scan();
  for (const Moment& m : moments) {
    Until(m.seconds);
    SCOPED_TRACE(std::to_string(m.seconds) + " s");
    EXPECT_EQ(RayShown(), m.ray);
    EXPECT_EQ(ScanningSoundOn(), m.scanningSound);
    EXPECT_EQ(ActiveObjectsNamed("barCodeScaned"), m.beeps);
    EXPECT_EQ(completions_, m.completions);
    const eng::Vec3 at = handle().position();
    switch (m.where) {
      // Rising means straight up: x has not moved and y is clearly between the two heights, which
      // a jump to the lifted position would fail.
      case Where::Rising:
        EXPECT_NEAR(at.x, rest.x, 1e-4f);
        EXPECT_GT(at.y, rest.y + 0.01f);
        EXPECT_LT(at.y, lifted.y - 0.01f);
        break;
      case Where::Lifted: EXPECT_NEAR(Distance(at, lifted), 0, 1e-4f); break;
      case Where::ScanningPose:
        EXPECT_NEAR(Distance(at, pose.position()), 0, 1e-4f);
        EXPECT_LT(eng::Quat::Angle(handle().localRotation, pose.localRotation), 0.1f);
        break;
      case Where::Rest:
        EXPECT_NEAR(Distance(at, rest), 0, 1e-4f);
        EXPECT_LT(eng::Quat::Angle(handle().localRotation, restRotation), 0.1f);
        break;
      // On the way the handle must be away from both the rest and the scanning pose, so arriving a
      // frame early fails.
      case Where::OnTheWay:
        EXPECT_GT(Distance(at, rest), 1e-3f);
        EXPECT_GT(Distance(at, pose.position()), 1e-3f);
        break;
    }
  }
}

TEST_F(ScannerTest, TheRaySweepsTwentyDegreesEachWayAndFlickers) {
  Scan();
  Until(0.45);
  float lowest = 360, highest = -360, dimmest = 1, brightest = 0;
  // The 90 frames run from 0.45 to 1.95 s, wholly inside the scan, so the ray is on for each
  // sample.
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    float pitch = scanner_->barcodeHandleRayHolder->transform().localEulerAngles().x;
    // Angles above 180 are brought below zero, so 340 becomes -20. Without this the upward and
    // downward halves of the sweep could not be compared.
    if (pitch > 180) pitch -= 360;
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
    const float alpha = scanner_->barCodeHandleRayImg->color.a;
    dimmest = std::min(dimmest, alpha);
    brightest = std::max(brightest, alpha);
  }
  // The tolerances allow for the turning points falling between two frames.
  EXPECT_NEAR(lowest, -20, 1);
  EXPECT_NEAR(highest, 20, 1);
  EXPECT_NEAR(dimmest, 0.5f, 0.05f);
  EXPECT_NEAR(brightest, 1, 0.05f);
}

TEST_F(ScannerTest, TheWayBackKeepsItsTimeWhenTheWayOutIsCutShort) {
  Scan();
  Until(0.2);
  // At 0.2 s the handle is between the lift, done at 0.1 s, and the pose, due at 0.4 s. The beep
  // and the completion must still come at 4.4 and 4.8 s, so they cannot hang on this sequence
  // finishing.
  scanner_->scannerSeq.Kill();  // never reaches the scanning pose, so no ray
  Until(4.383);
  EXPECT_FALSE(RayShown());
  EXPECT_EQ(ActiveObjectsNamed("barCodeScaned"), 0);
  Until(4.417);
  EXPECT_EQ(ActiveObjectsNamed("barCodeScaned"), 1);
  Until(4.817);
  EXPECT_EQ(completions_, 1);
  EXPECT_NEAR(Distance(handle().position(), scanner_->barCodeInitPosition), 0, 1e-4f);
}

// A scanner that goes mid-scan takes its scan and its sound with it, whatever the scan was doing.
TEST_F(ScannerTest, AScannerDestroyedMidScanEndsItsScanAndSoundQuietly) {
  // The three times fall in the swing out, the scan itself and the way back.
  for (double at : {0.2, 2.0, 4.6}) {
    Scan();
    Until(at);
    // The counter is destroyed, and the scanner goes with it as its child.
    world().Destroy(scanner_->gameObject()->transform().parent()->gameObject());
    Until(at + 2.5);
    // The count runs on over the rounds, so a late completion from an earlier scanner would fail a
    // later round.
    EXPECT_EQ(completions_, 0) << at << " s";
    EXPECT_FALSE(ScanningSoundOn()) << at << " s";
    // The next round needs a new scanner, because `scanner_` still points at the destroyed one.
    MakeScanner();
  }
}

TEST_F(ScannerTest, TheTutorialArrowShowsAndHides) {
  EXPECT_FALSE(scanner_->scannerTutArrow->activeSelf());
  scanner_->ShowScannerArrow();
  EXPECT_TRUE(scanner_->scannerTutArrow->activeSelf());
  scanner_->DisableArrow();
  EXPECT_FALSE(scanner_->scannerTutArrow->activeSelf());
}

}  // namespace
