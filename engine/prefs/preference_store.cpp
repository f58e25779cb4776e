/*
 * Builds the typed reads, the snapshot and batch nesting on the backend's virtual operations. A
 * read falls back to the default both when the key is absent and when another type is stored.
 */
#include "engine/prefs/preference_store.h"

#include <cassert>

namespace Engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<PreferenceValue> value = Read(key);
  const int* stored = value ? std::get_if<int>(&*value) : nullptr;
  return stored ? *stored : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<PreferenceValue> value = Read(key);
  const float* stored = value ? std::get_if<float>(&*value) : nullptr;
  return stored ? *stored : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<PreferenceValue> value = Read(key);
  std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
  return stored ? std::move(*stored) : std::string(defaultValue);
}

std::vector<std::pair<std::string, PreferenceValue>> PreferenceStore::Entries() const {
  std::vector<std::pair<std::string, PreferenceValue>> entries;
  // Each key is moved out only after Read has used it.
  for (std::string& key : Keys()) {
    // A row the typed reads refuse (a damaged value) is left out, as a read would leave it.
    if (std::optional<PreferenceValue> value = Read(key)) entries.emplace_back(std::move(key), std::move(*value));
  }
  return entries;
}

void PreferenceStore::BeginBatch() {
  // The depth is already 1 when the hook runs; a nested begin (1 to 2) calls nothing.
  if (_batchDepth++ == 0) OnBatchBegin();
}

void PreferenceStore::EndBatch() {
  assert(_batchDepth > 0 && "EndBatch without a matching BeginBatch");
  // Where asserts are compiled out, this keeps an unmatched call from driving the depth below
  // zero.
  if (_batchDepth <= 0) return;
  if (--_batchDepth == 0) OnBatchEnd();
}

}  // namespace Engine
