/*
 * Steps a world by hand, 0.1 s a frame, and checks pop-ups at known points of their life: rising,
 * fading, following, expiring, being reused and being prepared ahead. The shared template lives 1
 * s and rises 2 units, so n frames after a spawn the progress is n / 10. Reuse is checked by
 * identity and by ObjectCount, in which one pop-up counts as four: object, transform, label and
 * pop-up component.
 */
#include "engine/standins/floating_numbers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class FloatingNumbersTest : public ::testing::Test {
 protected:
  FloatingNumbersTest() { world.SetManualFrameTime(0.1f); }
  World world;
  FloatingNumbers& MakeTemplate() {
    auto& f = world.CreateGameObject("money pop-up").AddComponent<FloatingNumbers>();
    f.lifetime = 1.0f;
    f.riseDistance = 2.0f;
    f.color = Color(1, 1, 0, 1);
    return f;
  }
};

TEST_F(FloatingNumbersTest, APopUpRisesFadesAndIsGoneAfterItsLifetime) {
  FloatingNumbers& numbers = MakeTemplate();
  FloatingNumberPopup& popup = numbers.Spawn({1, 0.4f, 198}, "30 $");
  // The reference to the pop-up must not be used once its object is destroyed, so the end of the
  // test asks this handle instead.
  Handle<GameObject> object(popup.gameObject());
  ASSERT_NE(popup.label(), nullptr);
  EXPECT_EQ(popup.label()->text, "30 $");
  // Place writes only the position, so a scale set after the spawn should survive every frame.
  popup.transform().SetLocalScale(glm::vec3(0.7f));

  // Progress 0.5: the rise is 2 x 0.5 = 1, and the fade has not begun because 0.5 is below
  // FadeFrom.
  world.StepFrames(5);
  ASSERT_EQ(numbers.LiveCount(), 1u);
  EXPECT_NEAR(popup.transform().position().y, 0.4f + 1.0f, 1e-5);
  EXPECT_NEAR(popup.label()->color.a, 1.0f, 1e-5) << "solid through the first part of its life";
  EXPECT_EQ(popup.transform().localScale(), glm::vec3(0.7f)) << "the caller's scale is kept";

  world.StepFrames(3);
  EXPECT_NEAR(popup.label()->color.a, 0.5f, 1e-5) << "0.8 s: half way through its fade";
  world.StepFrames(1);
  EXPECT_EQ(numbers.LiveCount(), 1u) << "0.9 s: still showing";
  world.Step();
  EXPECT_EQ(numbers.LiveCount(), 0u);
  EXPECT_FALSE(object.IsAlive()) << "gone at the end of the frame its lifetime ran out";
}

// The offset taken at Follow is (1, 4, 0) - (0, 5, -10) = (1, -1, 10). With the camera at (0.5, 5,
// 10) the base becomes (1.5, 4, 20), and half a lifetime adds 1 to y.
TEST_F(FloatingNumbersTest, AFollowingPopUpKeepsItsPlaceBesideAMovingTarget) {
  FloatingNumbers& numbers = MakeTemplate();
  GameObject& camera = world.CreateGameObject("camera");
  camera.transform().SetPosition({0, 5, -10});
  FloatingNumberPopup& popup = numbers.Spawn({1, 4, 0}, "+1 Power");
  popup.Follow(camera.transform());
  camera.transform().SetPosition({0.5f, 5, 10});  // runs on 20 units, steers half a unit
  world.StepFrames(5);
  EXPECT_NEAR(popup.transform().position().x, 1.5f, 1e-5);
  EXPECT_NEAR(popup.transform().position().y, 4.0f + 1.0f, 1e-5) << "and rises as it would";
  EXPECT_NEAR(popup.transform().position().z, 20.0f, 1e-5);
}

TEST_F(FloatingNumbersTest, PopUpsExpireInTheOrderTheyCame) {
  FloatingNumbers& numbers = MakeTemplate();
  numbers.Spawn({0, 0, 0}, "1 $");
  world.StepFrames(3);
  FloatingNumberPopup& second = numbers.Spawn({0, 0, 0}, "2 $");
  // The first pop-up is now ten frames old and gone, the second seven; three more frames end the
  // second as well.
  world.StepFrames(7);
  auto live = numbers.LivePopups();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], &second);
  world.StepFrames(3);
  EXPECT_EQ(numbers.LiveCount(), 0u);
  EXPECT_EQ(world.ObjectCount(), 3u) << "only the template: its object, transform and component";
}

TEST_F(FloatingNumbersTest, AReusedPopUpStartsAsFreshAsANewOne) {
  FloatingNumbers& numbers = MakeTemplate();
  numbers.reusesPopups = true;
  GameObject& camera = world.CreateGameObject("camera");
  FloatingNumberPopup& first = numbers.Spawn({5, 5, 5}, "a long first text of the pop-up");
  // Scale, width limit and follow target are all changed here, so that anything Spawn failed to
  // reset would show in the second use.
  first.transform().SetLocalScale(glm::vec3(0.3f));
  first.label()->maxWidth = 2.0f;
  first.Follow(camera.transform());
  // One frame more than the lifetime, so the pop-up is surely past its end despite rounding.
  world.StepFrames(11);
  EXPECT_EQ(numbers.LiveCount(), 0u);
  EXPECT_FALSE(first.gameObject().activeSelf()) << "hidden at the end of its life, kept for reuse";

  // Moved far along z: a follow target left over from the first use would pull the pop-up away
  // from z = 0.
  camera.transform().SetPosition({0, 0, 50});
  FloatingNumberPopup& second = numbers.Spawn({1, 0, 0}, "2 $");
  EXPECT_EQ(&second, &first) << "the hidden pop-up serves the next spawn";
  EXPECT_TRUE(second.gameObject().activeSelf());
  ASSERT_EQ(numbers.LiveCount(), 1u);
  EXPECT_EQ(second.label()->text, "2 $");
  EXPECT_EQ(second.label()->maxWidth, 0.0f);
  EXPECT_EQ(second.transform().localScale(), glm::vec3(1.0f));
  EXPECT_NEAR(second.age(), 0.0f, 1e-6);
  // Half a lifetime counted from the second spawn. Had the spawn tick been kept from the first,
  // the pop-up would be past its end by now.
  world.StepFrames(5);
  EXPECT_NEAR(second.label()->color.a, 1.0f, 1e-5) << "its fade starts again";
  EXPECT_NEAR(second.transform().position().x, 1.0f, 1e-5) << "it follows nothing any more";
  EXPECT_NEAR(second.transform().position().z, 0.0f, 1e-5);
  EXPECT_NEAR(second.transform().position().y, 1.0f, 1e-5);

  FloatingNumberPopup& third = numbers.Spawn({0, 0, 0}, "3 $");
  EXPECT_NE(&third, &second) << "a showing pop-up is never taken";
  EXPECT_EQ(numbers.LiveCount(), 2u);

  // Ends both pop-ups, which leaves two hidden ones of four objects each, besides the template's
  // own three.
  world.StepFrames(11);
  const size_t objects = world.ObjectCount();
  world.Destroy(&numbers.gameObject());
  world.Step();
  EXPECT_EQ(world.ObjectCount(), objects - 3 - 2 * 4) << "the kept pop-ups go with their template";
}

// Pop-ups made with the template wait hidden: the first spawns show them instead of building,
// each as fresh as a new one, and only once all are showing is another one built.
TEST_F(FloatingNumbersTest, PreparedPopUpsServeTheFirstSpawns) {
  // Kept outside the block because the settings must be in place before the scope closes:
  // OnCreated reads reusesPopups and preparedPopups just once.
  FloatingNumbers* made = nullptr;
  size_t bare = 0;
  {
    World::BuildScope scope(world);  // the template is created, with its settings, when it closes
    made = &world.CreateGameObject("board pop-ups").AddComponent<FloatingNumbers>();
    made->lifetime = 1.0f;
    made->riseDistance = 2.0f;
    made->color = Color(1, 1, 0, 1);
    made->reusesPopups = true;
    made->preparedPopups = 2;
    // Counted while the scope is still open, before OnCreated has made the prepared pop-ups, so it
    // is the baseline without them.
    bare = world.ObjectCount();
  }
  FloatingNumbers& numbers = *made;
  EXPECT_EQ(world.ObjectCount(), bare + 2 * 4) << "two pop-ups, each an object with three components";
  EXPECT_EQ(numbers.LiveCount(), 0u) << "hidden until spawned";

  // No frame passes between these two spawns; the first pop-up is active as soon as Spawn returns,
  // so the second call has to take the other one.
  FloatingNumberPopup& first = numbers.Spawn({1, 0, 0}, "30 $");
  FloatingNumberPopup& second = numbers.Spawn({2, 0, 0}, "40 $");
  EXPECT_EQ(world.ObjectCount(), bare + 2 * 4) << "both came from the prepared ones";
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.label()->text, "30 $");
  EXPECT_EQ(second.label()->color, Color(1, 1, 0, 1));
  EXPECT_NEAR(second.transform().position().x, 2.0f, 1e-5);
  EXPECT_NEAR(second.age(), 0.0f, 1e-6);
  EXPECT_EQ(numbers.LiveCount(), 2u);
  // No hidden pop-up is left, so Spawn falls through to Build and four more objects appear.
  numbers.Spawn({3, 0, 0}, "50 $");
  EXPECT_EQ(world.ObjectCount(), bare + 3 * 4) << "with both showing, a third is built";
}

}  // namespace
}  // namespace Engine
