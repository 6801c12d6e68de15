/*
 * Checks that a world and a named object can be created.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Smoke, Builds) {
  eng::World world;
  auto* g = eng::GameObject::Create("a");
  EXPECT_EQ(g->name(), "a");
}
