// The recording's file: what is written reads back the same, and anything else (another format,
// truncated, damaged, not a recording at all) is refused with a reason, never a crash.

#include "app/replay_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>
#include <unistd.h>

namespace Zephlark::App {
namespace {

using ::testing::HasSubstr;

// Values picked to strain the encoding: a seed close to the 32-bit limit, one of the two flags
// set, each of the three save types, negative ints and an empty key.
ReplayHeader SampleHeader() {
  ReplayHeader h;
  h.gameVersion = "0.1";
  h.contentDigest = 0x0123456789abcdefull;
  h.seed = 0xfffffffeu;
  h.frameTicks = 120000;
  h.autoplay = true;
  // Negative ints travel as their 32-bit pattern, -3 as 4294967293, and the smallest int sits at
  // the sign bit alone; both must come back with their sign.
  h.startSave = {{"BoughtSackAmount", Engine::PreferenceValue(-3)},
                 {"gold_saved", Engine::PreferenceValue(78.25f)},
                 {"level_loader_random_state", Engine::PreferenceValue(std::string("{\"s0\":1}"))},
                 {"", Engine::PreferenceValue(std::numeric_limits<int>::min())}};
  return h;
}

// Leaves key and text at their defaults, which the parser also leaves untouched for pointer
// records.
Engine::QueuedInput Pointer(Engine::QueuedInputKind kind, int id, glm::vec2 at) {
  Engine::QueuedInput e;
  e.kind = kind;
  e.pointerId = id;
  e.position = at;
  return e;
}

// A recording with a record of every kind.
std::string SampleBytes() {
  using Kind = Engine::QueuedInputKind;
  // The order matters to the expectations in EveryRecordReadsBackAsWritten: each record placed
  // between ordinary frames splits their run.
  ReplayWriter w(SampleHeader());
  w.AddScreen({720, 1280}, 0.0f);
  w.AddTimeScale(1.0f);
  w.AddFrame(120000);
  w.AddInput(Pointer(Kind::PointerDown, 1, {360.5f, 640.25f}));
  w.AddFrame(120000);
  // Negative zero and a tiny number survive only if the exact bits are kept; a trip through
  // rounded text could lose either.
  w.AddInput(Pointer(Kind::PointerMove, 1, {-0.0f, 1e-30f}));
  w.AddInput(Pointer(Kind::PointerUp, 1, {361, 641}));
  // Another pointer's cancel, so the expected item shows a zero position and not the last one of
  // pointer 1.
  w.AddInput(Pointer(Kind::PointerCancel, 2, {}));
  Engine::QueuedInput key;
  key.kind = Kind::KeyDown;
  key.key = Engine::KeyCode::Space;
  w.AddInput(key);
  key.kind = Kind::KeyUp;
  w.AddInput(key);
  Engine::QueuedInput text;
  text.kind = Kind::Text;
  text.text = "é\n";
  w.AddInput(text);
  w.AddFrame(119993);  // a real clock's odd frame
  w.AddFrame(0);
  w.AddScreen({1080, 1920}, 401.5f);
  w.AddTimeScale(0.0f);
  // Added one by one, these come back as a single item of 300 because nothing is recorded between
  // them.
  for (int i = 0; i < 300; ++i) w.AddFrame(120000);
  w.AddCheckpoint({2, 305, false, {{"money", "56.5"}, {"outcome", "success"}}});
  w.AddFrame(120000);
  w.AddCheckpoint({2, 306, true, {}});
  return w.Finish();
}

TEST(ReplayFileTest, EveryRecordReadsBackAsWritten) {
  std::string error;
  const std::optional<Replay> r = ParseReplay(SampleBytes(), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->header, SampleHeader());
  // 2 ordinary frames around the press, the two odd ones, 300 in a row and 1 more: 2 + 2 + 300 + 1
  // = 305.
  EXPECT_EQ(r->frameCount, 305);
  ASSERT_EQ(r->checkpoints.size(), 2u);
  EXPECT_EQ(r->checkpoints[0], (ReplayCheckpoint{2, 305, false, {{"money", "56.5"}, {"outcome", "success"}}}));
  EXPECT_TRUE(r->checkpoints[1].endOfRun);

  // The items in order, in one line each.
  std::vector<std::string> items;
  for (const ReplayItem& item : r->items) {
    switch (item.kind) {
      case ReplayItemKind::Frames: items.push_back(fmt::format("frames {}x{}", item.count, item.ticks)); break;
      case ReplayItemKind::Input:
        // Positions are shown as hex bits because comparing floats would accept 0 for -0; here the
        // latter must read 80000000.
        items.push_back(fmt::format("input {} {} {:08x},{:08x} key {} '{}'", static_cast<int>(item.input.kind),
                                    item.input.pointerId, std::bit_cast<uint32_t>(item.input.position.x),
                                    std::bit_cast<uint32_t>(item.input.position.y), static_cast<int>(item.input.key),
                                    item.input.text));
        break;
      case ReplayItemKind::Screen: items.push_back(fmt::format("screen {}x{} {}", item.screen.x, item.screen.y, item.value)); break;
      case ReplayItemKind::TimeScale: items.push_back(fmt::format("scale {}", item.value)); break;
      case ReplayItemKind::Checkpoint: items.push_back(fmt::format("checkpoint {}", item.checkpoint)); break;
    }
  }
  const int space = static_cast<int>(Engine::KeyCode::Space);
  // The first two ordinary frames stay separate items, since the pointer press between them forced
  // a flush. A frame of 0 ticks keeps its own line as well.
  const std::vector<std::string> expected = {
      "screen 720x1280 0",
      "scale 1",
      "frames 1x120000",
      fmt::format("input 0 1 {:08x},{:08x} key 0 ''", std::bit_cast<uint32_t>(360.5f), std::bit_cast<uint32_t>(640.25f)),
      "frames 1x120000",
      fmt::format("input 1 1 80000000,{:08x} key 0 ''", std::bit_cast<uint32_t>(1e-30f)),
      fmt::format("input 2 1 {:08x},{:08x} key 0 ''", std::bit_cast<uint32_t>(361.0f), std::bit_cast<uint32_t>(641.0f)),
      "input 3 2 00000000,00000000 key 0 ''",
      fmt::format("input 4 0 00000000,00000000 key {} ''", space),
      fmt::format("input 5 0 00000000,00000000 key {} ''", space),
      "input 6 0 00000000,00000000 key 0 'é\n'",
      "frames 1x119993",
      "frames 1x0",
      "screen 1080x1920 401.5",
      "scale 0",
      "frames 300x120000",
      "checkpoint 0",
      "frames 1x120000",
      "checkpoint 1",
  };
  EXPECT_EQ(items, expected);
}

TEST(ReplayFileTest, ARunOfOrdinaryFramesTakesAFewBytes) {
  ReplayWriter w(SampleHeader());
  // Finish leaves the writer usable, so the same one gives the size before and after the frames
  // are added.
  const size_t empty = w.Finish().size();
  for (int i = 0; i < 100000; ++i) w.AddFrame(120000);
  // One run record (a tag and a 3-byte count), and the end's frame count 2 bytes longer.
  EXPECT_LE(w.Finish().size(), empty + 6);
}

// Replaces bytes [at, at + n) and seals the file again with a valid checksum, so the reader gets
// past the checksum to the damage itself.
std::string Resealed(std::string bytes) {
  // The last 8 bytes are the checksum and the hash covers all before them, End's tag and frame
  // count included.
  const size_t body = bytes.size() - 8;
  const uint64_t sum = Fnv1a64(std::string_view(bytes).substr(0, body));
  // Lowest byte first, to match what PutFixed writes.
  for (int i = 0; i < 8; ++i) bytes[body + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
  return bytes;
}

// A file whose records are `records` (raw bytes), sealed as a writer would.
std::string WithRecords(const std::string& records, int64_t frames) {
  // With no frames added, the count in End is a single byte, which makes the tail 1 + 1 + 8 = 10
  // bytes long.
  ReplayWriter w(SampleHeader());
  std::string bytes = w.Finish();
  // The bare file ends with End (0x7F, frame count 0, checksum): put the records before it.
  bytes.resize(bytes.size() - 10);
  bytes += records;
  bytes.push_back(0x7F);
  // One byte is a whole varint only below 128, so `frames` must stay under that.
  bytes.push_back(static_cast<char>(frames));
  // Room for the checksum, which Resealed overwrites.
  bytes.append(8, '\0');
  return Resealed(bytes);
}

TEST(ReplayFileTest, FilesThatAreNoSoundRecordingAreRefusedWithTheReason) {
  const std::string good = SampleBytes();
  std::string otherVersion = good;
  // The version follows the 8 bytes of magic and, being 1, fills just this byte.
  otherVersion[8] = 2;
  std::string flipped = good;
  // The checksum is not renewed here, so the flip is refused either by a record's own check or by
  // the checksum at End.
  flipped[good.size() / 2] ^= 0x20;
  // A move of pointer 1 to x = NaN (the bits 0x7fc00000, XOR its first position's zero bits).
  const std::string nan = "\x11\x01" + std::string("\x80\x80\x80\xfe\x07", 5) + std::string(1, '\0');
  // `reason` is a piece of the expected message, not all of it.
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // Literals holding a zero byte are given with their length, as they would otherwise stop at it.
  // Some numbers: the file without End loses 11 bytes (tag, two for the count 305, eight of
  // checksum), so it stops exactly between records; the string claims 33554431 bytes; the
  // checkpoint claims 65535 values with 10 bytes left; the endless varint fails at its tenth byte.
  // The disagreeing count has a run of 5 frames under an End that says 4.
  const std::vector<Case> cases = {
      {"an empty file", "", "it is empty"},
      {"a text file", "level 1 (index 0): success in 48.2 s\n", "not a plinkoroll recording"},
      {"the magic alone", std::string(ReplayMagic), "truncated"},
      {"another format version", otherVersion, "written in replay format 2; this build reads format 1"},
      {"a byte flipped inside", flipped, "damaged"},
      {"bytes after the end", good + "x", "1 bytes follow its end"},
      {"no end record", good.substr(0, good.size() - 11), "its end record is missing"},
      {"an unknown record", WithRecords("\x55", 0), "unknown record 0x55"},
      {"a string longer than the file", WithRecords("\x16\xff\xff\xff\x0f", 0), "truncated"},
      {"a checkpoint with more values than bytes", WithRecords(std::string("\x30\x02\x05\x00\xff\xff\x03", 7), 0),
       "more than the file holds"},
      {"a pointer at no number", WithRecords(nan, 0), "not a number"},
      {"a pointer id out of range", WithRecords("\x13\xff\xff\xff\xff\x0f", 0), "outside"},
      {"a key code out of range", WithRecords("\x14\xff\x01", 0), "key code"},
      {"a varint that never ends", WithRecords(std::string("\x01") + std::string(11, '\xff'), 0), "too"},
      {"a frame count that disagrees", WithRecords("\x01\x05", 4), "ends after 4 frames but holds 5"},
      {"a negative time scale", WithRecords(std::string("\x21\x00\x00\x80\xbf", 5), 0), "a time scale of -1"},
      {"a time scale without end", WithRecords(std::string("\x21\xca\xf2\x49\x71", 5), 0), "a time scale of 1e+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ParseReplay(c.bytes, &error));
    EXPECT_THAT(error, HasSubstr(c.reason));
  }
}

// The cuts fall inside the magic, the header, the records and End, and also between records, where
// only the missing End gives the file away.
TEST(ReplayFileTest, EveryTruncationOfAGoodFileIsRefused) {
  const std::string good = SampleBytes();
  // Proves the uncut file parses, so the refusals below come from the cut; it also passes a null
  // `error`, which the parser accepts.
  ASSERT_TRUE(ParseReplay(good, nullptr));
  for (size_t size = 0; size < good.size(); ++size) {
    std::string error;
    ASSERT_FALSE(ParseReplay(std::string_view(good).substr(0, size), &error)) << "cut to " << size << " bytes";
    ASSERT_FALSE(error.empty()) << size;
  }
}

TEST(ReplayFileTest, WritingGoesThroughATemporaryFileAndAMissingFileIsRefused) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("plinkoroll-replay-file-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string bytes = SampleBytes();
  std::string error;
  ASSERT_TRUE(WriteReplayFile(folder / "run.plkr", bytes, &error)) << error;
  // The rename has moved the temporary file to its final name, so nothing may remain under the old
  // one.
  EXPECT_FALSE(std::filesystem::exists(folder / "run.plkr.part"));
  EXPECT_TRUE(ReadReplayFile(folder / "run.plkr", &error)) << error;
  EXPECT_FALSE(ReadReplayFile(folder / "none.plkr", &error));
  EXPECT_EQ(error, "it cannot be opened");
  // The parent folder does not exist, so opening the temporary file already fails and the rename
  // is not tried.
  EXPECT_FALSE(WriteReplayFile(folder / "no-such-folder" / "run.plkr", bytes, &error));
  EXPECT_THAT(error, HasSubstr("cannot write"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Zephlark::App
