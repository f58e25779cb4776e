/*
 * Queues pointer events on Input and steps the world a frame at a time, so a press and its release
 * land in different frames. Press builds on ClickAt and learns the result from a temporary
 * listener on the button.
 */
#include "engine/ui/ui_test_driver.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

Handle<GameObject> ClickAt(World& world, glm::vec2 screenPosition, int pointerId) {
  Input& input = world.Service<Input>();
  EventSystem& events = world.Service<EventSystem>();
  // Compared after the release, so that this click can be told from an earlier one.
  uint64_t before = events.ClickCount();
  input.QueuePointerDown(pointerId, screenPosition);
  world.Step();
  input.QueuePointerUp(pointerId, screenPosition);
  world.Step();
  return events.ClickCount() != before ? events.LastClickTarget() : Handle<GameObject>();
}

bool Press(Button& button, int pointerId) {
  World& world = button.world();
  Handle<Button> target(&button);  // the click may destroy the button
  bool clicked = false;
  UiListenerId probe = button.onClick.AddListener([&clicked] { clicked = true; });
  UiRect rect;
  if (const auto* rt = button.GetComponent<RectTransform>()) {
    rect = rt->ScreenRect();
  } else if (const auto* g = button.GetComponent<Graphic>()) {
    rect = g->ScreenRect();
  }
  ClickAt(world, rect.center(), pointerId);
  // The probe writes to a local variable, so it must leave the list before this function returns.
  if (Button* still = target.Get()) still->onClick.RemoveListener(probe);
  return clicked;
}

void DragPointer(World& world, glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
  Input& input = world.Service<Input>();
  world.Service<EventSystem>();  // routing must exist before the press lands
  // Keeps the division below from dividing by zero; with 5 steps the moves land at 0.2, 0.4, 0.6,
  // 0.8 and 1.0 of the way.
  steps = std::max(steps, 1);
  input.QueuePointerDown(pointerId, from);
  world.Step();
  for (int i = 1; i <= steps; ++i) {
    input.QueuePointerMove(pointerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    world.Step();
  }
  input.QueuePointerUp(pointerId, to);
  world.Step();
}

}  // namespace Engine
