#pragma once
// Game time counted in integer ticks, so that waits end on the frame a reader expects (summing
// 1/60 in floating point lands a 1.5 s wait one frame late). Seconds in every API are float
// seconds; ticks are the named type `Ticks`.

#include <chrono>
#include <cmath>
#include <cstdint>

namespace Engine {

// 7,200,000 ticks a second: whole numbers for frames at 30, 60, 90, 120, 144 and 240 Hz and for
// the fixed physics step of 0.02 s.
struct Ticks {
  static constexpr int64_t PerSecond = 7'200'000;
  int64_t value = 0;

  static constexpr Ticks FromSeconds(double seconds) {
    return {static_cast<int64_t>(seconds * PerSecond + (seconds >= 0 ? 0.5 : -0.5))};
  }
  constexpr double Seconds() const { return static_cast<double>(value) / PerSecond; }
  constexpr auto operator<=>(const Ticks&) const = default;
  constexpr Ticks operator+(Ticks o) const { return {value + o.value}; }
  constexpr Ticks operator-(Ticks o) const { return {value - o.value}; }
  constexpr Ticks& operator+=(Ticks o) { value += o.value; return *this; }
  constexpr Ticks& operator-=(Ticks o) { value -= o.value; return *this; }
};

// Where frame durations come from: a real clock for the app, a manual one for tests and headless runs.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real time elapsed since the clock started.
  virtual Ticks Now() = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : _start(std::chrono::steady_clock::now()) {}
  Ticks Now() override {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - _start).count();
    return {static_cast<int64_t>(static_cast<__int128>(ns) * Ticks::PerSecond / 1'000'000'000)};
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

// Advances only when told to; World::Step with a manual clock advances it by one frame.
class ManualClock final : public Clock {
 public:
  Ticks Now() override { return _now; }
  void Advance(Ticks dt) { _now += dt; }

 private:
  Ticks _now{};
};

// The time values of the current frame, as the game reads them.
class Time {
 public:
  static constexpr Ticks FixedStep = Ticks::FromSeconds(0.02);
  // A frame longer than this is cut (so a stall does not run a burst of physics steps).
  static constexpr Ticks MaximumDelta = Ticks::FromSeconds(1.0 / 3.0);

  float deltaTime() const { return _inFixedStep ? static_cast<float>(FixedStep.Seconds()) : static_cast<float>(_delta.Seconds()); }
  float unscaledDeltaTime() const { return static_cast<float>(_unscaledDelta.Seconds()); }
  float fixedDeltaTime() const { return static_cast<float>(FixedStep.Seconds()); }
  // Game time since start (scaled).
  float time() const { return static_cast<float>(_time.Seconds()); }
  // Real time since start, not scaled, not paused.
  float realtimeSinceStartup() const { return static_cast<float>(_realTime.Seconds()); }
  float unscaledTime() const { return static_cast<float>(_unscaledTime.Seconds()); }
  int64_t frameCount() const { return _frameCount; }

  float timeScale() const { return _timeScale; }
  // 0 pauses game time (and physics); negative values are treated as 0.
  void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0.0f; }

  Ticks GameTicks() const { return _time; }
  Ticks RealTicks() const { return _realTime; }
  Ticks DeltaTicks() const { return _delta; }
  Ticks UnscaledDeltaTicks() const { return _unscaledDelta; }

  // The target frame rate the game asked for (0 or less: as fast as the platform goes).
  int targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

 private:
  friend class World;
  Ticks _time{}, _unscaledTime{}, _realTime{}, _delta{}, _unscaledDelta{};
  Ticks _fixedAccumulator{};
  int64_t _frameCount = 0;
  float _timeScale = 1.0f;
  int _targetFrameRate = -1;
  bool _inFixedStep = false;
};

}  // namespace Engine
