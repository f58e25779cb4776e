// Preference store throughput on the SQLite file in a temp folder: single committed writes (each
// its own transaction), a batch of 1,000 writes in one commit, and reads (the game does not cache).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace {

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("Slot" + std::to_string(i));
  return keys;
}

// Fails the benchmark when the store is not on disk or logged an error: figures from a fallback
// would be meaningless.
bool Usable(benchmark::State& state, const Engine::SqlitePreferenceStore& store, const Engine::Log& log) {
  if (!store.IsPersistent() || log.Count(Engine::LogSeverity::Error) != 0) {
    state.SkipWithError("the preference store is not usable");
    return false;
  }
  return true;
}

void SqliteSingleCommittedWrite(benchmark::State& state) {
  Engine::TempFolder folder;
  Engine::Log log;
  auto store = Engine::SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite", log);
  const auto keys = Keys(64);
  int i = 0;
  for (auto _ : state) {
    store->SetInt(keys[i % keys.size()], i);
    ++i;
  }
  if (!Usable(state, *store, log)) return;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteSingleCommittedWrite)->Unit(benchmark::kMicrosecond);

void SqliteBatchOf1000Writes(benchmark::State& state) {
  Engine::TempFolder folder;
  Engine::Log log;
  auto store = Engine::SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite", log);
  const auto keys = Keys(1000);
  int round = 0;
  for (auto _ : state) {
    Engine::PreferenceStore::Batch batch(*store);
    for (const std::string& key : keys) store->SetInt(key, round);
    ++round;
  }
  if (!Usable(state, *store, log)) return;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(SqliteBatchOf1000Writes)->Unit(benchmark::kMillisecond);

void SqliteRead(benchmark::State& state) {
  Engine::TempFolder folder;
  Engine::Log log;
  auto store = Engine::SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite", log);
  const auto keys = Keys(1000);
  {
    Engine::PreferenceStore::Batch batch(*store);
    for (size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], static_cast<int>(k));
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i % keys.size()], -1));
    ++i;
  }
  if (!Usable(state, *store, log)) return;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteRead)->Unit(benchmark::kMicrosecond);

}  // namespace
