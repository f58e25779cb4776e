#pragma once
// What passing a door says: a pop-up over the door in its colour with what it gave ("+1 Power",
// "-0.5 Fire Rate"), and a short sound, bright for a gain and dull for a loss; after a money door
// the money counter shows the new amount.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
class FloatingNumberPopup;
class FloatingNumbers;
class AudioSource;
}  // namespace Engine

namespace Zephlark::Orlimo::UpgradeSystem::UI {
class ResourceUI;
}  // namespace Zephlark::Orlimo::UpgradeSystem::UI

namespace Zephlark::Game {

class Door;
class DoorData;

// Marks a door's pop-up while it shows, with the row of the stack it took.
class DoorPassPopup final : public Engine::Behaviour {
 public:
  DoorPassPopup() { SetFrameMoments(Engine::FrameMoment::None); }
  int row = 0;
};

// Where a door's pop-up goes on the screen (pixels, origin bottom-left, y up) and how tall its
// letters are: at the door's screen point, moved in so the whole text stays inside the screen,
// one row lower for every pop-up already showing, and smaller when a long text would not fit.
struct DoorPopupPlacement {
  glm::vec2 centre{0.0f};
  float letterHeight = 0.0f;
  float halfWidth = 0.0f;  // estimated, from the text's length
};

class DoorPassFeedback final : public Engine::Behaviour {
 public:
  static constexpr const char* GainClip = "door_upgrade";
  static constexpr const char* LossClip = "door_loss";
  static constexpr Engine::Color GainColor{0.25f, 0.95f, 0.35f};
  static constexpr Engine::Color LossColor{1.0f, 0.3f, 0.25f};

  Engine::Handle<Engine::FloatingNumbers> popups;  // the pop-up template
  Engine::Handle<Engine::AudioSource> sound;
  float popupHeight = 3.6f;  // above the door's foot
  // Letter height as a share of the screen's height (capped so the text fits the width).
  static constexpr float PopupLetterShare = 0.05f;
  // A letter of the label font is about this wide for its height (bold digits and letters, with
  // the outline), used to keep the text inside the screen.
  static constexpr float LetterWidth = 0.68f;
  static constexpr float ScreenMargin = 0.04f;  // of the screen's width, kept clear at each side
  static constexpr float RowSpacing = 1.35f;    // rows apart, in letter heights

  static DoorPopupPlacement PlacePopup(glm::vec2 doorOnScreen, size_t characters, int row, glm::vec2 screen);

  DoorPassFeedback() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnCreated() override;
  // The frame after a money door was passed: the money counters catch up with the amount the door
  // put straight into the money (it announces nothing, so they would show it only at the finish).
  void OnFrame() override;
  void OnDestroyed() override;

  // What the door gives for `initialValue`, as the pop-up says it: the amount the stat changes by
  // (a damage door gives whole points), signed, then the door's header. "+1 Power", "-0.5 Fire Rate".
  static std::string PassText(const DoorData& data, float initialValue);
  // The amount the door's stat changes by.
  static float PassAmount(const DoorData& data, float initialValue);
  // The big number on the door: the same signed amount without the name ("+1", "-0.5", "+20").
  static std::string AmountText(const DoorData& data, float initialValue);
  // A stat's value as the doors and the stats row write it: up to two decimals, no trailing
  // zeros (1, 0.5, 9.25), so a door's "+0.5" reads against the row's "Fire Rate 1.5".
  static std::string NumberText(float value);

  bool passed() const { return _passed; }
  const std::string& lastText() const { return _lastText; }

 private:
  void OnPassed();
  // The row tag of a pop-up of this door's (the prepared one carries it already).
  static DoorPassPopup& RowOf(Engine::FloatingNumberPopup& popup);
  static constexpr size_t MaxRows = 16;  // room for the pop-ups showing at once

  Engine::Handle<Door> _door;
  std::vector<DoorPassPopup*> _showing;  // the door pop-ups showing, at a pass
  std::vector<Orlimo::UpgradeSystem::UI::ResourceUI*> _counters;  // the money counters, the frame after
  int _listener = 0;
  bool _passed = false;
  bool _moneyToShow = false;
  std::string _lastText;
};

}  // namespace Zephlark::Game
