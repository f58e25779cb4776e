/*
 * Builds the splash screen in code and hands that builder to a world under a scene name. A canvas
 * holds a stretched background and a logo whose canvas group starts transparent; the controller
 * sits on an object outside the canvas and receives that group. The builder sets just the starting
 * state, and the fades begin on the controller's first frame.
 */
#include "framework/splash/splash_scene.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/splash/splash_screen_controller.h"

namespace Zephlark::Orlimo {

void BuildSplashScene(Engine::World& world, Engine::Scene&) {
  Engine::GameObject& canvasObject = world.CreateGameObject("Splash Canvas");
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.sortOrder = 100;  // over anything a kept object might draw

  Engine::GameObject& background = world.CreateGameObject("Background", &canvasObject.transform());
  background.AddComponent<Engine::RectTransform>().Stretch();
  auto& backgroundImage = background.AddComponent<Engine::Image>();
  backgroundImage.color = {0.93f, 0.97f, 1.0f, 1.0f};  // the game's light sky
  backgroundImage.raycastTarget = false;

  Engine::GameObject& logoObject = world.CreateGameObject("Logo", &canvasObject.transform());
  auto& logoRect = logoObject.AddComponent<Engine::RectTransform>();
  logoRect.sizeDelta = {560.0f, 220.0f};
  auto& logoGroup = logoObject.AddComponent<Engine::CanvasGroup>();
  logoGroup.alpha = 0.0f;  // hidden until the fade-in starts
  logoGroup.blocksRaycasts = false;

  // A child of the logo object, so the group's opacity fades the text along with it.
  Engine::GameObject& label = world.CreateGameObject("Logo Text", &logoObject.transform());
  label.AddComponent<Engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<Engine::Text>();
  text.text = "Zeph Lark";
  text.fontSize = 96;
  text.color = {0.16f, 0.35f, 0.85f, 1.0f};
  text.raycastTarget = false;

  auto& controller = world.CreateGameObject("SplashScreenController").AddComponent<SplashScreenController>();
  // The fades need this link: without it the sequence throws right after announcing BeforeFadeIn,
  // and no scene load follows.
  controller.logo = logoGroup;
}

int RegisterSplashScene(Engine::World& world, std::string name) {
  return world.RegisterScene(std::move(name), &BuildSplashScene);
}

}  // namespace Zephlark::Orlimo
