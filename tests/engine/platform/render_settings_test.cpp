/*
 * Checks two world services that tell listeners about changes: RenderSettings, which holds the sky
 * and the ambient light, and ScreenSleep, which holds the sleep timeout. In both, setting what is
 * already in force must stay silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/RenderSettings.h"
#include "engine/platform/ScreenSleep.h"
#include "support/WorldFixture.h"

namespace {

using eng::SkyMaterial;

class RenderSettingsTest : public test::WorldTest {
 protected:
  eng::RenderSettings& settings() { return world().Service<eng::RenderSettings>(); }
};

TEST_F(RenderSettingsTest, TheDaySkyIsInForceAtFirst) {
  EXPECT_EQ(settings().skybox().name, "DaySky");
  EXPECT_EQ(settings().ambientLight(), SkyMaterial::Day().ambient);
}

TEST_F(RenderSettingsTest, ChangingTheSkyBringsItsAmbientLightAndIsAnnouncedOnce) {
  int changes = 0;
  settings().changed.AddListener([&] { ++changes; });
  settings().SetSkybox(SkyMaterial::Night());
  // The call replaces both the sky and the ambient light, yet listeners hear of it once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(settings().skybox().name, "NightSky");
  EXPECT_EQ(settings().ambientLight(), SkyMaterial::Night().ambient);
  settings().SetSkybox(SkyMaterial::Night());  // already in force
  EXPECT_EQ(changes, 1);
  settings().SetAmbientLight({0.1f, 0.1f, 0.1f});
  EXPECT_EQ(changes, 2);
  // The sky is the same one, but the ambient light no longer matches it, so this counts as a
  // change. Comparing the sky alone would skip it and leave the light at 0.1.
  settings().SetSkybox(SkyMaterial::Night());  // the sky again puts its own ambient light back
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(settings().ambientLight(), SkyMaterial::Night().ambient);
}

TEST(SkyMaterial, DayAndNightDiffer) {
  EXPECT_NE(SkyMaterial::Day().name, SkyMaterial::Night().name);
  EXPECT_GT(SkyMaterial::Day().sunIntensity, SkyMaterial::Night().sunIntensity);
}

class ScreenSleepTest : public test::WorldTest {};

TEST_F(ScreenSleepTest, StartsAtTheSystemSettingAndAnnouncesChanges) {
  auto& sleep = world().Service<eng::ScreenSleep>();
  EXPECT_EQ(sleep.timeout(), eng::SleepTimeout::SystemSetting);
  std::vector<int> seen;
  sleep.changed.AddListener([&](int t) { seen.push_back(t); });
  sleep.SetTimeout(eng::SleepTimeout::NeverSleep);
  sleep.SetTimeout(eng::SleepTimeout::NeverSleep);
  sleep.SetTimeout(eng::SleepTimeout::SystemSetting);
  // Three calls give two entries, because the repeated NeverSleep changes nothing.
  EXPECT_EQ(seen, (std::vector<int>{eng::SleepTimeout::NeverSleep, eng::SleepTimeout::SystemSetting}));
}

}  // namespace
