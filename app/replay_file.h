#pragma once
// A recorded run: what decides it (the build's version, the content, the seed, the save it started
// from, the frame length) and what happened in it frame by frame (the input queued before each
// frame, the screen and time scale the platform set, each frame's step of the clock), with the
// game's state at the end of every level to check a replay against.
//
// The file is binary, little-endian, written and read here only:
//
//   "PLKRPLAY"                magic, 8 bytes
//   varint                    format version (ReplayFormatVersion)
//   string                    game version
//   u64                       content digest
//   varint                    seed
//   varint                    ticks of an ordinary frame (the frame rate's inverse)
//   varint                    flags: 1 autoplayer, 2 headless (how it was made; shown on replay)
//   varint n, n × entry       the start save: string key, byte type (0 int, 1 float, 2 text), value
//   records until End, each a tag byte and its fields:
//     0x01 varint n           n frames of the ordinary length
//     0x02 varint t           one frame whose clock step was t ticks
//     0x10..0x12 id x y       pointer down, move, up: varint id, then x and y as varints of their
//                             float bits XOR the bits of that pointer's last recorded position
//                             (0 before its first), so a finger that moves a little costs little
//     0x13 id                 pointer cancel
//     0x14, 0x15 key          key down, up (varint key code)
//     0x16 string             text typed
//     0x20 w h dpi            the screen (varint, varint, f32)
//     0x21 f32                the time scale
//     0x30 checkpoint         varint level, varint frame, byte end-of-run, varint n, n × (string, string)
//     0x7F varint frames u64  End: the frame count, then FNV-1a 64 of every byte before it
//
// varint: unsigned LEB128 (at most 10 bytes); signed values zigzag-encoded; string: varint length
// then the bytes. Input records apply before the next frame record. Nothing may follow End.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <array>
#include <map>

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"

namespace Zephlark::App {

// The layout written by this build; a file of another version is refused.
inline constexpr uint32_t ReplayFormatVersion = 1;
inline constexpr std::string_view ReplayMagic = "PLKRPLAY";

// One named value of the game's state, as text (floats with every digit they need).
struct ReplayValue {
  std::string name;
  std::string value;
  bool operator==(const ReplayValue&) const = default;
};

// The game's state at the end of a level (or of the run), with the samples taken on the way.
struct ReplayCheckpoint {
  int level = 0;          // the level number the player sees
  int64_t frame = 0;      // the frame it was taken in
  bool endOfRun = false;  // the run stopped here; the level may be under way
  std::vector<ReplayValue> values;
  bool operator==(const ReplayCheckpoint&) const = default;
};

struct ReplayHeader {
  std::string gameVersion;
  uint64_t contentDigest = 0;
  uint32_t seed = 1;
  int64_t frameTicks = 0;  // an ordinary frame's clock step
  bool autoplay = false;
  bool headless = false;
  std::vector<std::pair<std::string, Engine::PreferenceValue>> startSave;
  bool operator==(const ReplayHeader&) const = default;
};

enum class ReplayItemKind { Frames, Input, Screen, TimeScale, Checkpoint };

// One step of the recording, in order.
struct ReplayItem {
  ReplayItemKind kind = ReplayItemKind::Frames;
  // Frames: `count` frames whose clock advanced `ticks` each.
  int64_t count = 0;
  int64_t ticks = 0;
  Engine::QueuedInput input;   // Input
  glm::ivec2 screen{0};        // Screen: pixels
  float value = 0.0f;          // Screen: dots per inch; TimeScale: the scale
  size_t checkpoint = 0;       // Checkpoint: index into Replay::checkpoints
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayItem> items;
  std::vector<ReplayCheckpoint> checkpoints;
  int64_t frameCount = 0;
};

// Builds a recording's bytes record by record.
class ReplayWriter {
 public:
  explicit ReplayWriter(const ReplayHeader& header);

  void AddInput(const Engine::QueuedInput& e);
  void AddScreen(glm::ivec2 pixels, float dpi);
  void AddTimeScale(float scale);
  // A frame whose clock advanced `ticks`; runs of ordinary frames take a few bytes.
  void AddFrame(int64_t ticks);
  void AddCheckpoint(const ReplayCheckpoint& checkpoint);
  // The whole file: everything added, then End.
  std::string Finish();

  int64_t frameCount() const { return _frames; }

 private:
  void FlushRun();

  std::string _bytes;
  int64_t _frameTicks;
  int64_t _run = 0;
  int64_t _frames = 0;
  std::map<int, std::array<uint32_t, 2>> _lastPosition;  // float bits, by pointer id
};

// The recording in `bytes`, or nothing with the reason in `error` (a file of another version, a
// truncated or damaged one, or one that is no recording at all).
std::optional<Replay> ParseReplay(std::string_view bytes, std::string* error);

// The same for a file; an unreadable file is refused the same way.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error);
// Writes the bytes to `file` (through a temporary file beside it, so a failure leaves no half file).
bool WriteReplayFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// FNV-1a, 64 bits: the file's checksum and the content digest's hash.
uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace Zephlark::App
