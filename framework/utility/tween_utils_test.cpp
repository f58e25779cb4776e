/*
 * Follows tweens through start, pause, completion and loss of their target, checking the combined
 * state at each stage. Time advances only by the manual frame steps, so the stages do not depend
 * on the clock.
 */
#include "framework/utility/tween_utils.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Zephlark::Orlimo {
namespace {

TEST(TweenUtils, IsActiveAndPlayingFollowsTheTweensLife) {
  Engine::World world;
  world.SetManualFrameTime(0.1f);
  Engine::TweenManager& tweens = world.Service<Engine::TweenManager>();
  Engine::Transform& box = world.CreateGameObject("box").transform();

  EXPECT_FALSE(Utils::IsActiveAndPlaying(Engine::Tween()));
  // At 0.1 a frame this lasts five frames: one step leaves it under way, and the ten further down
  // carry it past its end.
  Engine::Tween move = tweens.Move(box, {1, 0, 0}, 0.5f);
  world.Step();
  EXPECT_TRUE(Utils::IsActiveAndPlaying(move));
  move.Pause();
  EXPECT_FALSE(Utils::IsActiveAndPlaying(move)) << "paused";
  move.Play();
  EXPECT_TRUE(Utils::IsActiveAndPlaying(move));
  world.StepFrames(10);
  EXPECT_FALSE(Utils::IsActiveAndPlaying(move)) << "completed and killed";

  Engine::Tween kept = tweens.Move(box, {2, 0, 0}, 0.2f).SetAutoKill(false);
  world.StepFrames(5);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_FALSE(Utils::IsActiveAndPlaying(kept)) << "active but at its end";

  Engine::Tween doomed = tweens.Move(box, {3, 0, 0}, 1.0f);
  world.Step();
  // One step into a tween of ten, so it cannot have ended by finishing.
  world.DestroyImmediate(&box.gameObject());
  world.Step();
  EXPECT_FALSE(Utils::IsActiveAndPlaying(doomed)) << "its target is gone";
}

}  // namespace
}  // namespace Zephlark::Orlimo
