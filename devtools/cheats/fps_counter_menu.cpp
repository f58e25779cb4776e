/*
 * Keeps one overlay object alive between scenes and findable on the interface bus until it is
 * destroyed, switching that object off on its first frame.
 */
#include "devtools/cheats/fps_counter_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Game::Cheats {

void FpsCounterMenu::OnCreated() {
  world().DontDestroyOnLoad(gameObject());
  Orlimo::InterfaceBus<FpsCounterMenu>::Register(this, 0);
}

void FpsCounterMenu::OnDestroyed() { Orlimo::InterfaceBus<FpsCounterMenu>::Remove(this); }

void FpsCounterMenu::OnFirstFrame() { gameObject().SetActive(false); }

}  // namespace Zephlark::Game::Cheats
