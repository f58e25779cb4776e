#pragma once
// The built-in player: it looks at what is on the screen and answers only with the pointer
// events a player's finger makes, queued into the world's Input like the window's. It presses
// the call-to-action buttons it can see ("NEXT", "CONTINUE", ...) and taps the screen when it
// is asked to ("TAP TO PLAY"); in between it steers: when it can see the character on the track it
// drags towards the door showing the best value ahead, or else a spot on the track it picks now
// and then, keeping the character on it; without that it sweeps long drags left and right.
// Before it presses on, it shops: on the start screen it buys the upgrades its money pays for,
// cheapest first; on the board it buys sacks the same way and drags a sack onto another of its
// level to merge them. It never calls the game's code.
//
// Call Update() once before each World::Step(); what it queues takes effect at that frame's
// Input stage. Its decisions use a generator of its own, so the game's random draws stay the
// game's.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/shop_view.h"
#include "app/track_view.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"

namespace Engine {
struct UiDrawItem;
}

namespace Engine {
class Button;
class GameObject;
class World;
}  // namespace Engine

namespace Zephlark::App {

// A kind of player, for balance runs: how quickly it reacts, how late it sees the track, how often
// it notices the lane worth most, and how long it waits before it spends. "default" is the
// autoplayer's own tuning; "strong", "median" and "weak" are the balance report's players.
struct AutoplayerProfile {
  std::string name = "default";
  int reactionFrames = 20;
  float steerStepPixels = 14.0f;
  int lateFrames = 0;
  float noticeChance = 1.0f;
  float buyMargin = 1.0f;

  // The profile of that name; none for an unknown name.
  static std::optional<AutoplayerProfile> Named(std::string_view name);
  static constexpr std::string_view Names[] = {"strong", "median", "weak"};
};

class Autoplayer {
 public:
  // The finger it plays with (the mouse is pointer 0).
  static constexpr int FingerId = 1;
  // Button labels it presses, compared without case.
  static constexpr std::string_view CallsToAction[] = {"NEXT", "CONTINUE", "CLAIM", "COLLECT", "OK", "PLAY"};

  Autoplayer(Engine::World& world, uint32_t seed);
  ~Autoplayer();

  // Frames it waits after a tap before it acts again, like a player reading the next screen.
  int reactionFrames = 20;
  // How long one steering drag lasts, and how far it sweeps across the screen's width when it
  // cannot see the track.
  int steerFrames = 150;
  float steerSweep = 0.35f;
  // Seeing the track: finger pixels per world unit the character is off its spot, at most
  // steerStepPixels a frame; the spots stay this far inside the track's edges.
  float steerGain = 60.0f;
  float steerStepPixels = 14.0f;
  float edgeMargin = 0.6f;
  // A late player steers by what it saw this many frames ago.
  int lateFrames = 0;
  // Chance that, for the next second or so, it notices the lane worth most ahead (1: always; below
  // 1 it picks spots of its own meanwhile and so misses doors).
  float noticeChance = 1.0f;
  // It buys an offer only when its money pays for it this many times over (1: as soon as it can).
  float buyMargin = 1.0f;
  // Frames a sack is carried from its slot to the other sack.
  int dragFrames = 16;
  // Shop presses in a row that change nothing on the screen before it stops shopping there.
  int fruitlessShopping = 3;
  // What it sees of the run; the track watcher unless a test says otherwise.
  std::function<std::optional<TrackView>()> lookAtTrack;
  // What it sees of the shops; the screen of the world unless a test says otherwise.
  std::function<ShopView()> lookAtShop;

  // Takes the profile's knobs.
  void UseProfile(const AutoplayerProfile& profile);

  // Looks at the screen and queues this frame's pointer events.
  void Update();

  int taps() const { return _taps; }
  int steers() const { return _steers; }
  // Shop buttons pressed and merge drags made so far (whether or not the game took them).
  int purchases() const { return _purchases; }
  int merges() const { return _merges; }
  // What it did last, for logs and tests ("tap NEXT at 360,280", "tap to play", "steer",
  // "buy Damage for 50", "merge two level 0 sacks").
  const std::string& lastAction() const { return _lastAction; }

  // A shown, interactable button whose label is a call to action and whose centre the pointer
  // would hit (nothing covers it); nullptr when there is none.
  Engine::Button* FindCallToAction() const;
  // Whether the screen shows a text asking for a tap ("TAP TO PLAY").
  bool ScreenAsksForTap() const;

 private:
  enum class Gesture { None, Tap, Steer, Drag };
  enum class Prompt { None, FadingIn, Shown };

  // Whether a "TAP" prompt is on the screen, and whether it is still too faint to read.
  Prompt TapPrompt() const;
  // The screen's drawn items: collected once per Update and shared by its looks (nothing it does
  // during an Update changes the screen before the frame runs); collected afresh outside one.
  const std::vector<Engine::UiDrawItem>& Shown() const;

  // Update's work, while its looks share one draw list.
  void Act();
  void Tap(glm::vec2 at, std::string what);
  void StartSteer();
  void ContinueSteer();
  void Release();
  // A purchase or a merge when the shop screen offers one; false when there is nothing to do.
  bool Shop();
  void StartDrag(glm::vec2 from, glm::vec2 to, std::string what);
  void ContinueDrag();
  glm::vec2 ScreenSize() const;
  // A point in the lower middle of the screen that no button covers.
  glm::vec2 FreeTapPoint() const;

  Engine::World& _world;
  Engine::Random _random;
  TrackWatcher _watcher;
  ShopWatcher _shopWatcher;
  Gesture _gesture = Gesture::None;
  glm::vec2 _position{0.0f};
  int _gestureFrame = 0;
  float _steerPhase = 0.0f;
  float _steerSpeed = 1.0f;
  std::optional<float> _steerTarget;  // world x the character heads for
  std::deque<std::optional<float>> _seenAims;  // the best lanes of the last lateFrames looks
  bool _noticing = true;
  glm::vec2 _dragFrom{0.0f}, _dragTo{0.0f};
  // What the shop showed when it last pressed there, and how many presses in a row changed none of it.
  std::vector<float> _shopSeen;
  int _fruitless = 0;
  // The screen's drawn items, kept between the frames that read them (see Shown).
  mutable std::vector<Engine::UiDrawItem> _shown;
  mutable bool _shownThisUpdate = false;
  bool _updating = false;
  int _cooldown = 0;
  int _taps = 0;
  int _steers = 0;
  int _purchases = 0;
  int _merges = 0;
  std::string _lastAction;
};

}  // namespace Zephlark::App
