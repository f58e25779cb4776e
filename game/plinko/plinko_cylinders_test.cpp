// A peg hit by a ball flashes in a glowing colour that fades back to its own within a quarter of
// a second, without touching the other pegs' shared colour.

#include "game/plinko/plinko_cylinders.h"

#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "engine/standins/material.h"
#include "engine/standins/renderer.h"
#include "game/plinko/plinko_test_support.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

Engine::Color ColourOf(const Engine::GameObject& peg) {
  return peg.GetComponentInChildren<Engine::Renderer>()->sharedMaterial()->GetColor(Engine::Material::BaseColor);
}

TEST(PegFlashTest, AHitPegFlashesAndFadesBackAlone) {
  PlinkoModules modules;
  PlinkoLevel level(LevelOptions{});
  ASSERT_GE(level.board.pegs.size(), 2u);
  Engine::GameObject& hit = *level.board.pegs[0];
  Engine::GameObject& other = *level.board.pegs[1];
  const Engine::Color rest = ColourOf(hit);
  PegFlash* flash = hit.GetComponent<PegFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->enabled()) << "no per-frame work while no flash lasts";

  hit.GetComponent<PlinkoCylinders>()->OnCollisionEntered(Engine::Collision{});
  EXPECT_TRUE(flash->flashing());
  EXPECT_EQ(ColourOf(hit), flash->flashColor);
  EXPECT_EQ(ColourOf(other), rest);

  level.StepSeconds(flash->seconds * 0.5f);
  const Engine::Color half = ColourOf(hit);
  EXPECT_NE(half, rest);
  EXPECT_NE(half, flash->flashColor) << "fading";
  level.StepSeconds(flash->seconds);
  EXPECT_FALSE(flash->flashing());
  EXPECT_FALSE(flash->enabled());
  EXPECT_EQ(ColourOf(hit), rest);
  EXPECT_EQ(ColourOf(other), rest);
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
