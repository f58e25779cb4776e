#pragma once
// The sack shop's buy button: interactable while a purchase is possible, showing "FREE" or the
// next price ("$ 200"); greyed out it says why: "SLOTS FULL" (merge to make room) or
// "NEED $ 200". A click buys through the plinko manager. It refreshes on its first frame,
// after every click, every change of the saved money and every drop of a sack on a slot.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}  // namespace Zephlark::Orlimo::UpgradeSystem

namespace Zephlark::Game {

class PlinkoManager;

class AddSackButton final : public Engine::Behaviour {
 public:
  // Listeners the merge-try event list gets room for when a button is made (it and a few others).
  static constexpr size_t ReservedListeners = 4;
  static constexpr const char* SlotsFullText = "SLOTS FULL: MERGE";
  Engine::Handle<Engine::Text> costText;

  // The cost line: the price, or why the button is greyed out. `room`: an open slot is empty or
  // holds a level-0 sack to raise.
  static std::string CostText(int cost, bool room, bool affordable);
  // The same written into `out`, whose room it reuses.
  static void WriteCostText(std::string& out, int cost, bool room, bool affordable);
  // Room for the longest cost line ("NEED $ " and the largest price).
  static constexpr size_t CostTextRoom = 32;

  // The button is made with the level but wakes only when the shop opens, in the middle of play:
  // the event list it joins then gets its room now.
  AddSackButton() {
    SetFrameMoments(Engine::FrameMoment::FirstFrame);
    Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::ReserveListeners(ReservedListeners);
  }

  // Takes its button and the manager.
  void OnCreated() override;
  void OnFirstFrame() override { Refresh(); }
  void OnEnabled() override;
  void OnDisabled() override;

  void Refresh();
  void OnClick();
  // Hears the button's clicks from now on (its builder calls it with the board, so showing the
  // shop adds no listener); they reach OnClick only while this component is enabled.
  void ListenToButton(Engine::Button& button);
  void OnDestroyed() override;

 private:
  void OnMergeTried(const Orlimo::PlinkoMergeTriedEvent& e);
  Orlimo::EventListener<Orlimo::PlinkoMergeTriedEvent> MergeListener() {
    return Orlimo::EventListener<Orlimo::PlinkoMergeTriedEvent>::Of<&AddSackButton::OnMergeTried>(this);
  }

  Engine::Handle<Engine::Button> _button;
  Engine::Handle<PlinkoManager> _plinkoManager;
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> _watchedMoney;
  Engine::UiListenerId _clickListener = 0;
  Engine::Handle<Engine::Button> _listenedButton;  // set by ListenToButton
  int _moneyListener = 0;
};

}  // namespace Zephlark::Game
