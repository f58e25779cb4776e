#pragma once
// Floating number pop-ups ("+30 $" over a sack). A FloatingNumbers component is the template the
// game points at; Spawn makes a pop-up object with a TextLabel3D at a world position, which rises
// `riseDistance` world units and fades out over the last part of `lifetime` seconds of game time
// (a label half faded draws its outline as a ghostly double, so it stays solid most of its life),
// then destroys itself. The caller may change the pop-up's label or scale after spawning.
// A template that `reusesPopups` hides a pop-up at the end of its life instead and shows it again,
// fresh, for a later Spawn: a board that pops a number per caught ball builds nothing per catch.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/standins/color.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {

class FloatingNumbers;

class FloatingNumberPopup final : public Behaviour {
 public:
  static constexpr float FadeFrom = 0.6f;  // of its life

  FloatingNumberPopup() { SetFrameMoments(FrameMoment::Frame); }

  // Its text label; nullptr if someone removed it.
  TextLabel3D* label() const { return _label.Get(); }
  // Seconds since it was spawned, and 0 … 1 through its life.
  float age() const;
  float progress() const;
  const glm::vec3& startPosition() const { return _start; }
  // Keeps the pop-up where it was spawned relative to `target` (a camera that moves on, so the
  // pop-up stays put on the screen instead of flying past it); it still rises and fades.
  void Follow(const Transform& target);

  void OnFrame() override;

 private:
  friend class FloatingNumbers;
  void Place();

  Handle<FloatingNumbers> _owner;  // set while its template reuses it
  Handle<TextLabel3D> _label;
  Handle<Transform> _follow;
  glm::vec3 _followOffset{0.0f};
  glm::vec3 _start{0.0f};
  float _riseDistance = 0.0f;
  float _startAlpha = 1.0f;
  Ticks _spawnedAt{};
  Ticks _lifetime{};
};

class FloatingNumbers final : public Behaviour {
 public:
  FloatingNumbers() { SetFrameMoments(FrameMoment::None); }

  float lifetime = 1.0f;
  float riseDistance = 1.0f;
  Color color = Color::White();
  float fontSize = 1.0f;
  // Pop-ups at the end of their life are hidden and kept for later spawns (only pop-ups nobody
  // adds components to may be kept).
  bool reusesPopups = false;
  // With reusesPopups: how many hidden pop-ups are made with the template (when it is created, so
  // with its level), for the first spawns to show rather than build.
  int preparedPopups = 0;

  // A new pop-up showing `text` at `position`, as a root object of the active scene.
  FloatingNumberPopup& Spawn(const glm::vec3& position, std::string text);
  // With reusesPopups: makes one hidden pop-up now, kept for a later Spawn (a caller may give it
  // the components it adds to its pop-ups ahead, as long as it does not add them again).
  FloatingNumberPopup* PreparePopup();
  // The pop-ups of this template still showing, oldest first.
  std::vector<FloatingNumberPopup*> LivePopups();
  size_t LiveCount() { return LivePopups().size(); }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // A new pop-up object showing `text` at `position`.
  FloatingNumberPopup& Build(const glm::vec3& position, std::string text);

  std::vector<Handle<FloatingNumberPopup>> _popups;
};

}  // namespace Engine
