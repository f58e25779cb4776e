#pragma once
// Shared set-up of the tween and sequence tests: a world stepped at a manual 0.1 s a frame with
// its tween service, objects placed by name, linear options and a journal for the callbacks.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Engine::TweenTests {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { world.SetManualFrameTime(0.1f); }

  Transform& Make(const char* name, glm::vec3 position = {}) {
    Transform& t = world.CreateGameObject(name).transform();
    t.SetPosition(position);
    return t;
  }
  static TweenOptions Linear() {
    TweenOptions o;
    o.ease = Ease::Linear;
    return o;
  }

  std::vector<std::string> journal;  // outlives the world, whose callbacks write to it
  World world;
  TweenManager& tweens = world.Service<TweenManager>();
};

}  // namespace Engine::TweenTests
