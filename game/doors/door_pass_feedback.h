#pragma once
// What passing a door says: a pop-up over the door in its colour with what it gave ("+1 Power",
// "-0.5 Fire Rate"), and a short sound, bright for a gain and dull for a loss.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
class FloatingNumbers;
class AudioSource;
}  // namespace Engine

namespace Zephlark::Game {

class Door;
class DoorData;

class DoorPassFeedback final : public Engine::Behaviour {
 public:
  static constexpr const char* GainClip = "door_upgrade";
  static constexpr const char* LossClip = "door_loss";
  static constexpr Engine::Color GainColor{0.25f, 0.95f, 0.35f};
  static constexpr Engine::Color LossColor{1.0f, 0.3f, 0.25f};

  Engine::Handle<Engine::FloatingNumbers> popups;  // the pop-up template
  Engine::Handle<Engine::AudioSource> sound;
  float popupHeight = 3.6f;  // above the door's foot

  DoorPassFeedback() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnCreated() override;
  void OnDestroyed() override;

  // What the door gives for `initialValue`, as the pop-up says it: the amount the stat changes by
  // (a damage door gives whole points), signed, then the door's header. "+1 Power", "-0.5 Fire Rate".
  static std::string PassText(const DoorData& data, float initialValue);
  // The amount the door's stat changes by.
  static float PassAmount(const DoorData& data, float initialValue);

  bool passed() const { return _passed; }
  const std::string& lastText() const { return _lastText; }

 private:
  void OnPassed();

  Engine::Handle<Door> _door;
  int _listener = 0;
  bool _passed = false;
  std::string _lastText;
};

}  // namespace Zephlark::Game
