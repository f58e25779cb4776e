/*
 * Turns a run into the replay's bytes and back. ReplayWriter appends records to one buffer and
 * holds back ordinary frames as a count, which has to be flushed before another record goes in so
 * that the order survives. ParseReplay checks the magic, has ReadHeader take the fields in the
 * order the writer's constructor put them, then walks the records through a Reader until End.
 * Writer and parser each keep the last position by pointer and must update it at the same points,
 * or later positions decode wrongly. The frame count and checksum are compared at End, and a
 * refusal yields a reason instead of a partial replay.
 */
#include "app/replay_file.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/time.h"

namespace Zephlark::App {

namespace {

// These values are bytes in the file: renumbering one changes the layout, and only a new
// ReplayFormatVersion tells a reader so.
enum Tag : uint8_t {
  TagFrameRun = 0x01,
  TagFrame = 0x02,
  TagPointerDown = 0x10,
  TagPointerMove = 0x11,
  TagPointerUp = 0x12,
  TagPointerCancel = 0x13,
  TagKeyDown = 0x14,
  TagKeyUp = 0x15,
  TagText = 0x16,
  TagScreen = 0x20,
  TagTimeScale = 0x21,
  TagCheckpoint = 0x30,
  TagEnd = 0x7F,
};

// The type byte decides how the value after it is read: a varint of the int's 32 bits, four raw
// float bytes, or a length and its text.
enum SaveType : uint8_t { SaveInt = 0, SaveFloat = 1, SaveText = 2 };

// Bounds a sound recording stays within; anything outside is damage, refused before it costs memory.
constexpr int64_t MaxFrameTicks = Engine::Ticks::PerSecond * 3600;
// Stops ids at 65536, which also keeps the cast to int in ParseReplay from losing bits.
constexpr int MaxPointerId = 1 << 16;
constexpr int MaxScreenPixels = 1 << 15;
// Far beyond any fast-forward the game offers; more would run physics steps without end.
constexpr float MaxTimeScale = 100.0f;

// ---- writing ----

void PutVarint(std::string& out, uint64_t v) {
  // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
  // 0x02. Zero skips the loop and still takes one byte.
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// Zigzag keeps small negatives short: 2 becomes 4 and -1 becomes 1, where a plain cast of -1 would
// take ten bytes. The signed shift yields all ones for a negative value and zero otherwise.
void PutSigned(std::string& out, int64_t v) {
  PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
// Shifts fix the order to lowest byte first, whatever the machine's own byte order is.
void PutFixed(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutFloat(std::string& out, float f) { PutFixed(out, std::bit_cast<uint32_t>(f), 4); }
void PutString(std::string& out, std::string_view s) {
  PutVarint(out, s.size());
  out.append(s);
}

// ---- reading: every read checks what is left, and the first failure sticks ----

class Reader {
 public:
  // Keeps a view only, so the bytes must outlive the Reader.
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}

  bool ok() const { return _error.empty(); }
  const std::string& error() const { return _error; }
  // Counted from the start of the view, which begins after the magic; ParseReplay adds the magic's
  // length to get a place in the file.
  size_t offset() const { return _at; }
  size_t left() const { return _bytes.size() - _at; }

  // An empty reason means no failure, so `why` must not be empty. Keeping the first one matters
  // because reads after a failure return zeros, which could raise misleading complaints of their
  // own.
  void Fail(const std::string& why) {
    if (_error.empty()) _error = why;
  }
  void Truncated(std::string_view what) { Fail(fmt::format("it is truncated: it ends inside the {}", what)); }

  uint8_t Byte(std::string_view what) {
    if (!ok()) return 0;
    if (left() < 1) {
      Truncated(what);
      return 0;
    }
    return static_cast<uint8_t>(_bytes[_at++]);
  }
  // Undoes PutVarint: 0xAC 0x02 gives 44 + (2 << 7) = 300. Returns 0 on failure, so a caller must
  // look at ok() to tell that from a real zero.
  uint64_t Varint(std::string_view what) {
    uint64_t v = 0;
    for (int shift = 0; shift < 64 && ok(); shift += 7) {
      const size_t at = _at;
      const uint8_t b = Byte(what);
      if (!ok()) return 0;
      // The tenth byte has room for bit 63 alone; a larger value would lose bits in the shift.
      if (shift == 63 && b > 1) {
        Fail(fmt::format("it is damaged: the {} at byte {} is too large", what, at));
        return 0;
      }
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    // A tenth byte of 0 or 1 has already returned above, so this is reached when the reader had
    // failed before the call, and Fail then keeps the earlier reason.
    Fail(fmt::format("it is damaged: the {} at byte {} is too long", what, _at));
    return 0;
  }
  // Undoes the zigzag without signed overflow: ~(v & 1) + 1 is zero for even v and all ones for
  // odd, so 1 gives -1 and 4 gives 2.
  int64_t Signed(std::string_view what) {
    const uint64_t v = Varint(what);
    return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1));
  }
  // A varint that must lie in [min, max].
  int64_t Bounded(std::string_view what, int64_t min, int64_t max) {
    const size_t at = _at;
    const uint64_t v = Varint(what);
    // The unsigned comparison with max comes first, so a value past the signed range is caught
    // before the cast could make it negative. It relies on max not being negative.
    if (ok() && (v > static_cast<uint64_t>(max) || static_cast<int64_t>(v) < min)) {
      Fail(fmt::format("it is damaged: the {} at byte {} is {}, outside {}..{}", what, at, v, min, max));
      return min;
    }
    return static_cast<int64_t>(v);
  }
  uint64_t Fixed(int bytes, std::string_view what) {
    if (!ok()) return 0;
    // Checked for the whole width up front, so a value is either read entirely or not at all.
    if (left() < static_cast<size_t>(bytes)) {
      Truncated(what);
      _at = _bytes.size();
      return 0;
    }
    uint64_t v = 0;
    // The step through uint8_t stops a char above 0x7F from being sign-extended over the higher
    // bytes.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_at++])) << (8 * i);
    return v;
  }
  float Float(std::string_view what) { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4, what))); }
  // A float that must be a finite number.
  float FiniteFloat(std::string_view what) {
    const size_t at = _at;
    const float f = Float(what);
    if (ok() && !std::isfinite(f)) Fail(fmt::format("it is damaged: the {} at byte {} is not a number", what, at));
    // Gives zero after a failure, so a NaN never reaches the caller's range checks.
    return ok() ? f : 0.0f;
  }
  std::string String(std::string_view what) {
    const uint64_t size = Varint(what);
    if (!ok()) return {};
    // Compared with what is left before anything is allocated, so a damaged length cannot ask for
    // a huge string.
    if (size > left()) {
      Truncated(what);
      _at = _bytes.size();
      return {};
    }
    std::string s(_bytes.substr(_at, size));
    _at += size;
    return s;
  }
  // A count of items each at least `minBytes` long: more than the bytes left can hold is damage.
  size_t Count(std::string_view what, size_t minBytes) {
    const size_t at = _at;
    const uint64_t n = Varint(what);
    // Dividing avoids the overflow that n * minBytes could have; minBytes must not be zero. With
    // 10 bytes left and 2 per item, a count above 5 is refused.
    if (ok() && n > left() / minBytes) {
      Fail(fmt::format("it is damaged or truncated: the {} at byte {} says {}, more than the file holds", what, at, n));
      return 0;
    }
    return static_cast<size_t>(n);
  }

 private:
  std::string_view _bytes;
  size_t _at = 0;
  std::string _error;
};

// Returns the reason for refusal, or an empty string when the header is sound.
std::string ReadHeader(Reader& in, ReplayHeader& header) {
  const uint64_t version = in.Varint("format version");
  if (!in.ok()) return in.error();
  // Compared before any other field is read, since the layout of the rest depends on the version.
  if (version != ReplayFormatVersion) {
    return fmt::format("it was written in replay format {}; this build reads format {} only", version,
                       ReplayFormatVersion);
  }
  header.gameVersion = in.String("game version");
  header.contentDigest = in.Fixed(8, "content digest");
  header.seed = static_cast<uint32_t>(in.Bounded("seed", 0, std::numeric_limits<uint32_t>::max()));
  header.frameTicks = in.Bounded("frame length", 1, MaxFrameTicks);
  // Two flag bits are known, so a value above 3 is refused instead of having its extra bits
  // dropped.
  const int64_t flags = in.Bounded("flags", 0, 3);
  header.autoplay = (flags & 1) != 0;
  header.headless = (flags & 2) != 0;
  // An entry takes at least 3 bytes: the key's length, the type and one byte of value.
  const size_t entries = in.Count("start save's size", 3);
  for (size_t i = 0; i < entries && in.ok(); ++i) {
    std::string key = in.String("start save's key");
    const uint8_t type = in.Byte("start save's value");
    Engine::PreferenceValue value;
    switch (type) {
      case SaveInt:
        // Reverses the writer's cast through uint32_t: 4294967293 comes back as -3.
        value = static_cast<int>(static_cast<uint32_t>(in.Bounded("start save's value", 0, std::numeric_limits<uint32_t>::max())));
        break;
      case SaveFloat: value = in.Float("start save's value"); break;
      case SaveText: value = in.String("start save's value"); break;
      default:
        if (in.ok()) in.Fail(fmt::format("it is damaged: the start save's value of \"{}\" has an unknown type {}", key, type));
    }
    // An entry is added even when its value failed to read; the loop then stops and the error
    // returned below makes ParseReplay drop the whole replay.
    header.startSave.emplace_back(std::move(key), std::move(value));
  }
  return in.ok() ? std::string() : in.error();
}

}  // namespace

// Passing an earlier result as `hash` continues it, so hashing two pieces in turn equals hashing
// them joined. The loop takes unsigned chars because a signed one would XOR its extended sign into
// the upper bits.
uint64_t Fnv1a64(std::string_view bytes, uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// ---- ReplayWriter ----

ReplayWriter::ReplayWriter(const ReplayHeader& header) : _frameTicks(header.frameTicks) {
  // The order of these fields is the one ReadHeader expects; nothing in the bytes names them.
  _bytes.append(ReplayMagic);
  PutVarint(_bytes, ReplayFormatVersion);
  PutString(_bytes, header.gameVersion);
  PutFixed(_bytes, header.contentDigest, 8);
  PutVarint(_bytes, header.seed);
  PutVarint(_bytes, static_cast<uint64_t>(header.frameTicks));
  PutVarint(_bytes, (header.autoplay ? 1 : 0) | (header.headless ? 2 : 0));
  PutVarint(_bytes, header.startSave.size());
  for (const auto& [key, value] : header.startSave) {
    PutString(_bytes, key);
    if (const int* i = std::get_if<int>(&value)) {
      _bytes.push_back(static_cast<char>(SaveInt));
      // Without the cast to 32 bits first, -3 would be sign-extended to 64 and fail ReadHeader's
      // bound.
      PutVarint(_bytes, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      _bytes.push_back(static_cast<char>(SaveFloat));
      PutFloat(_bytes, *f);
    } else {
      _bytes.push_back(static_cast<char>(SaveText));
      PutString(_bytes, std::get<std::string>(value));
    }
  }
}

// Writes the ordinary frames counted so far as one record. The other Add methods call it before
// their own record, otherwise those frames would land after something they preceded.
void ReplayWriter::FlushRun() {
  // An empty run is left out, as the parser refuses a run of 0.
  if (_run == 0) return;
  _bytes.push_back(static_cast<char>(TagFrameRun));
  PutVarint(_bytes, static_cast<uint64_t>(_run));
  _run = 0;
}

void ReplayWriter::AddInput(const Engine::QueuedInput& e) {
  FlushRun();
  using Kind = Engine::QueuedInputKind;
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      _bytes.push_back(static_cast<char>(e.kind == Kind::PointerDown   ? TagPointerDown
                                         : e.kind == Kind::PointerMove ? TagPointerMove
                                                                       : TagPointerUp));
      PutVarint(_bytes, static_cast<uint64_t>(e.pointerId));
      {
        // A pointer seen for the first time gets a zeroed entry, so its first position is stored
        // as its full bits.
        std::array<uint32_t, 2>& last = _lastPosition[e.pointerId];
        const std::array<uint32_t, 2> bits = {std::bit_cast<uint32_t>(e.position.x), std::bit_cast<uint32_t>(e.position.y)};
        // Nearby floats share their top bits, which XOR clears: 360.5 to 361 is 0x43B44000 ^
        // 0x43B48000 = 0xC000, three bytes as a varint instead of five.
        PutVarint(_bytes, bits[0] ^ last[0]);
        PutVarint(_bytes, bits[1] ^ last[1]);
        last = bits;
      }
      break;
    // A cancel carries no position and leaves the remembered one alone; the parser does the same,
    // so the next position of that id still decodes.
    case Kind::PointerCancel:
      _bytes.push_back(static_cast<char>(TagPointerCancel));
      PutVarint(_bytes, static_cast<uint64_t>(e.pointerId));
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      _bytes.push_back(static_cast<char>(e.kind == Kind::KeyDown ? TagKeyDown : TagKeyUp));
      PutVarint(_bytes, static_cast<uint64_t>(e.key));
      break;
    case Kind::Text:
      _bytes.push_back(static_cast<char>(TagText));
      PutString(_bytes, e.text);
      break;
  }
}

void ReplayWriter::AddScreen(glm::ivec2 pixels, float dpi) {
  FlushRun();
  _bytes.push_back(static_cast<char>(TagScreen));
  PutVarint(_bytes, static_cast<uint64_t>(pixels.x));
  PutVarint(_bytes, static_cast<uint64_t>(pixels.y));
  PutFloat(_bytes, dpi);
}

void ReplayWriter::AddTimeScale(float scale) {
  FlushRun();
  _bytes.push_back(static_cast<char>(TagTimeScale));
  PutFloat(_bytes, scale);
}

void ReplayWriter::AddFrame(int64_t ticks) {
  ++_frames;
  // An ordinary frame is only counted here and reaches the buffer at the next FlushRun. One of
  // another length first flushes that count, then gets its own record.
  if (ticks == _frameTicks) {
    ++_run;
    return;
  }
  FlushRun();
  _bytes.push_back(static_cast<char>(TagFrame));
  PutVarint(_bytes, static_cast<uint64_t>(ticks));
}

void ReplayWriter::AddCheckpoint(const ReplayCheckpoint& c) {
  FlushRun();
  _bytes.push_back(static_cast<char>(TagCheckpoint));
  PutSigned(_bytes, c.level);
  PutVarint(_bytes, static_cast<uint64_t>(c.frame));
  _bytes.push_back(c.endOfRun ? 1 : 0);
  PutVarint(_bytes, c.values.size());
  for (const ReplayValue& v : c.values) {
    PutString(_bytes, v.name);
    PutString(_bytes, v.value);
  }
}

// End goes onto a copy, so the writer can take more records and be finished again. The flush does
// change the buffer: ordinary frames added later start a new run record.
std::string ReplayWriter::Finish() {
  FlushRun();
  std::string out = _bytes;
  out.push_back(static_cast<char>(TagEnd));
  PutVarint(out, static_cast<uint64_t>(_frames));
  // The hash is computed before PutFixed appends, so it covers the magic through the frame count
  // but not itself.
  PutFixed(out, Fnv1a64(out), 8);
  return out;
}

// ---- reading ----

std::optional<Replay> ParseReplay(std::string_view bytes, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::optional<Replay> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < ReplayMagic.size() || bytes.substr(0, ReplayMagic.size()) != ReplayMagic) {
    return refuse(bytes.empty() ? "it is empty" : "it is not a plinkoroll recording");
  }
  Reader in(bytes.substr(ReplayMagic.size()));
  Replay replay;
  if (std::string why = ReadHeader(in, replay.header); !why.empty()) return refuse(why);

  using Kind = Engine::QueuedInputKind;
  std::map<int, std::array<uint32_t, 2>> lastPosition;  // as the writer keeps it
  bool ended = false;
  int64_t frames = 0;
  while (in.ok() && !ended) {
    // Running out exactly between two records would otherwise look like a clean stop; only End may
    // finish the loop successfully.
    if (in.left() == 0) return refuse("it is truncated: its end record is missing");
    const size_t at = in.offset() + ReplayMagic.size();
    const uint8_t tag = in.Byte("record");
    ReplayItem item;
    switch (tag) {
      case TagFrameRun:
        item.kind = ReplayItemKind::Frames;
        item.count = in.Bounded("frame run", 1, std::numeric_limits<int32_t>::max());
        item.ticks = replay.header.frameTicks;
        break;
      case TagFrame:
        item.kind = ReplayItemKind::Frames;
        item.count = 1;
        // Zero is allowed here, unlike the header's ordinary length: a clock may not have advanced
        // between two frames.
        item.ticks = in.Bounded("frame length", 0, MaxFrameTicks);
        break;
      case TagPointerDown:
      case TagPointerMove:
      case TagPointerUp:
      case TagPointerCancel:
        item.kind = ReplayItemKind::Input;
        item.input.kind = tag == TagPointerDown   ? Kind::PointerDown
                          : tag == TagPointerMove ? Kind::PointerMove
                          : tag == TagPointerUp   ? Kind::PointerUp
                                                  : Kind::PointerCancel;
        item.input.pointerId = static_cast<int>(in.Bounded("pointer id", 0, MaxPointerId));
        if (tag != TagPointerCancel) {
          std::array<uint32_t, 2>& last = lastPosition[item.input.pointerId];
          const size_t positionAt = in.offset() + ReplayMagic.size();
          // The braces guarantee left to right evaluation, so x is read before y.
          const std::array<uint32_t, 2> bits = {
              last[0] ^ static_cast<uint32_t>(in.Bounded("pointer position", 0, std::numeric_limits<uint32_t>::max())),
              last[1] ^ static_cast<uint32_t>(in.Bounded("pointer position", 0, std::numeric_limits<uint32_t>::max()))};
          item.input.position = {std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1])};
          // Checked after the XOR is undone, since the stored difference alone says nothing about
          // whether the float is finite.
          if (in.ok() && !(std::isfinite(item.input.position.x) && std::isfinite(item.input.position.y))) {
            return refuse(fmt::format("it is damaged: the pointer position at byte {} is not a number", positionAt));
          }
          last = bits;
        }
        break;
      case TagKeyDown:
      case TagKeyUp:
        item.kind = ReplayItemKind::Input;
        item.input.kind = tag == TagKeyDown ? Kind::KeyDown : Kind::KeyUp;
        item.input.key = static_cast<Engine::KeyCode>(in.Bounded("key code", 1, Engine::KeyCodeCount - 1));
        break;
      case TagText:
        item.kind = ReplayItemKind::Input;
        item.input.kind = Kind::Text;
        item.input.text = in.String("text");
        break;
      case TagScreen:
        item.kind = ReplayItemKind::Screen;
        item.screen.x = static_cast<int>(in.Bounded("screen width", 1, MaxScreenPixels));
        item.screen.y = static_cast<int>(in.Bounded("screen height", 1, MaxScreenPixels));
        item.value = in.FiniteFloat("screen density");
        break;
      case TagTimeScale:
        item.kind = ReplayItemKind::TimeScale;
        item.value = in.FiniteFloat("time scale");
        if (in.ok() && (item.value < 0.0f || item.value > MaxTimeScale)) {
          return refuse(fmt::format("it is damaged: a time scale of {} at byte {}", item.value, at));
        }
        break;
      case TagCheckpoint: {
        ReplayCheckpoint c;
        c.level = static_cast<int>(in.Signed("checkpoint's level"));
        c.frame = in.Bounded("checkpoint's frame", 0, std::numeric_limits<int64_t>::max());
        c.endOfRun = in.Byte("checkpoint") != 0;
        const size_t n = in.Count("checkpoint's size", 2);
        for (size_t i = 0; i < n && in.ok(); ++i) {
          ReplayValue v;
          v.name = in.String("checkpoint's value name");
          v.value = in.String("checkpoint's value");
          c.values.push_back(std::move(v));
        }
        item.kind = ReplayItemKind::Checkpoint;
        // Taken before the push below, so it is the index the checkpoint is about to get.
        item.checkpoint = replay.checkpoints.size();
        replay.checkpoints.push_back(std::move(c));
        break;
      }
      case TagEnd: {
        const int64_t count = in.Bounded("frame count", 0, std::numeric_limits<int64_t>::max());
        // Noted before the checksum is read, because the hash covers exactly the bytes up to here.
        const size_t checksumAt = ReplayMagic.size() + in.offset();
        const uint64_t checksum = in.Fixed(8, "checksum");
        if (!in.ok()) return refuse(in.error());
        if (count != frames) {
          return refuse(fmt::format("it is damaged: it ends after {} frames but holds {}", count, frames));
        }
        if (checksum != Fnv1a64(bytes.substr(0, checksumAt))) return refuse("it is damaged: its checksum does not match");
        if (in.left() != 0) return refuse(fmt::format("it is damaged: {} bytes follow its end", in.left()));
        ended = true;
        // Skips the push below, so End leaves no item in the replay.
        continue;
      }
      default:
        return refuse(fmt::format("it is damaged: unknown record 0x{:02x} at byte {}", tag, at));
    }
    // Leaves before a half-read item is counted or stored; the refusal after the loop reports why.
    if (!in.ok()) break;
    if (item.kind == ReplayItemKind::Frames) frames += item.count;
    replay.items.push_back(std::move(item));
  }
  if (!in.ok()) return refuse(in.error());
  replay.frameCount = frames;
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "it cannot be opened";
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file does not set bad(); a real read error does, and without this
  // check it would pass for a truncated recording.
  if (in.bad()) {
    if (error) *error = "it cannot be read";
    return std::nullopt;
  }
  return ParseReplay(bytes, error);
}

bool WriteReplayFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::filesystem::path temporary = file;
  // Staying in the same folder keeps the rename below within one filesystem.
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the stream is checked after
    // it. A failed open is caught by the same check.
    out.close();
    if (!out) {
      if (error) *error = "cannot write " + temporary.string();
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    // The message is built first because this call overwrites `ec`.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace Zephlark::App
