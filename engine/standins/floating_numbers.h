#pragma once
// Floating number pop-ups ("+30 $" over a sack). A FloatingNumbers component is the template the
// game points at; Spawn makes a pop-up object with a TextLabel3D at a world position, which rises
// `riseDistance` world units and fades out over `lifetime` seconds of game time, then destroys
// itself. The caller may change the pop-up's label or scale after spawning.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/standins/color.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {

class FloatingNumberPopup final : public Behaviour {
 public:
  FloatingNumberPopup() { SetFrameMoments(FrameMoment::Frame); }

  // Its text label; nullptr if someone removed it.
  TextLabel3D* label() const { return _label.Get(); }
  // Seconds since it was spawned, and 0 … 1 through its life.
  float age() const;
  float progress() const;
  const glm::vec3& startPosition() const { return _start; }

  void OnFrame() override;

 private:
  friend class FloatingNumbers;
  void Place();

  Handle<TextLabel3D> _label;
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

  // A new pop-up showing `text` at `position`, as a root object of the active scene.
  FloatingNumberPopup& Spawn(const glm::vec3& position, std::string text);
  // The pop-ups of this template still showing, oldest first.
  std::vector<FloatingNumberPopup*> LivePopups();
  size_t LiveCount() { return LivePopups().size(); }

 private:
  std::vector<Handle<FloatingNumberPopup>> _popups;
};

}  // namespace Engine
