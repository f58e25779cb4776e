// Every committed fuzz corpus replayed through its entry function in the ordinary build, so what
// the fuzzers once found stays found: each file must come through without a crash or a broken
// invariant (Require aborts the test program).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {
namespace {

using Entry = int (*)(const uint8_t*, size_t);

struct Corpus {
  const char* name;  // the folder under fuzz/corpus/
  Entry entry;
};

const Corpus Corpora[] = {
    {"asset_reader", &AssetReaderEntry}, {"content", &ContentEntry},         {"save_file", &SaveFileEntry},
    {"random_state", &RandomStateEntry}, {"text_format", &TextFormatEntry}, {"number_parsing", &NumberParsingEntry},
};

// The corpus's folder names the test case.
void PrintTo(const Corpus& corpus, std::ostream* out) { *out << corpus.name; }

class CorpusReplay : public ::testing::TestWithParam<Corpus> {};

TEST_P(CorpusReplay, EveryFileComesThrough) {
  const std::filesystem::path folder = std::filesystem::path(PLINKOROLL_FUZZ_CORPUS) / GetParam().name;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  size_t files = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(item.path().string());
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ++files;
  }
  EXPECT_GT(files, 0u) << "an empty corpus replays nothing";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(Corpora),
                         [](const ::testing::TestParamInfo<Corpus>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zephlark::Fuzz
