/*
 * Checks what scene data can do with an AudioSource through the component registry: set its
 * fields, name its methods in events and report a bad clip name. Each test gets its own registry,
 * filled by the fixture's constructor.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/Registry.h"
#include "support/RegisteredComponent.h"
#include "support/WorldFixture.h"

namespace {

using eng::data::ComponentRegistry;

class AudioTypesTest : public test::WorldTest {
 protected:
  AudioTypesTest() { eng::RegisterAudioTypes(registry_); }
  ComponentRegistry registry_;
};

TEST_F(AudioTypesTest, SceneFieldsReachTheSource) {
  auto source = test::BuildRegistered<eng::AudioSource>(
      registry_, "AudioSource",
      R"({"clip": "gamePlay", "loop": true, "volume": 0.4, "mute": true, "pitch": 1.5,
          "playOnAwake": false})");
  ASSERT_TRUE(source);
  // The clip's name in the JSON must resolve to the very clip the world's library holds, not to an
  // equal copy.
  EXPECT_EQ(source->clip, world().Service<eng::ClipLibrary>().Find("gamePlay"));
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_TRUE(source->mute);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  EXPECT_FALSE(source->playOnAwake);
}

TEST_F(AudioTypesTest, PlaybackMethodsAreOfferedToSceneEvents) {
  const auto* info = registry_.Find("AudioSource");
  ASSERT_TRUE(info);
  for (const char* method : {"Play", "Stop", "Pause", "UnPause"})
    EXPECT_TRUE(info->methods.count(method)) << method;
}

TEST_F(AudioTypesTest, AnUnknownClipNameIsAnErrorAtItsPlace) {
  const auto* info = registry_.Find("AudioSource");
  ASSERT_TRUE(info);
  auto made = info->create();
  eng::data::ReadContext ctx("menu.json");
  // The guard marks where in the file the reader is, which is how the error below comes to mention
  // "clip".
  eng::data::PlaceGuard place(ctx, "clip");
  // The field reader returns false and records exactly one error in the context; it does not
  // throw.
  EXPECT_FALSE(info->fields.at("clip")(*made, eng::data::Json("jingle"), ctx));
  ASSERT_EQ(ctx.errors().size(), 1u);
  EXPECT_EQ(ctx.errors()[0].file, "menu.json");
  EXPECT_NE(ctx.errors()[0].place.find("clip"), std::string::npos);
  EXPECT_EQ(ctx.errors()[0].message, "unknown audio clip 'jingle'");
}

}  // namespace
