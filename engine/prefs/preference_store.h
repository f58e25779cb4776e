#pragma once
// The persistent key-value store behind everything the game keeps between runs: integers, floats
// and texts under arbitrary text keys. Backends: SQLite file (the default) and memory (tests).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// One stored value; its alternative is the type it was written with.
using PreferenceValue = std::variant<int, float, std::string>;

// Values are typed: a read with another type than the stored one returns the caller's default
// (the key still counts as present). Reads never create keys. Main thread only.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value) { Write(key, PreferenceValue(value)); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value) { Write(key, PreferenceValue(value)); }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value) {
    Write(key, PreferenceValue(std::string(value)));
  }

  // True when any value is stored under the key, whatever its type.
  bool HasKey(std::string_view key) const { return Contains(key); }
  // Removing an absent key does nothing.
  void DeleteKey(std::string_view key) { Erase(key); }
  void DeleteAll() { EraseAll(); }
  // Every key with its value, ordered by key (a snapshot of the whole save, e.g. for a replay).
  std::vector<std::pair<std::string, PreferenceValue>> Entries() const;

  // The writes between BeginBatch and the matching EndBatch are one transaction: after a crash at
  // any instant the store holds all of them or none. Batches nest and fold into the outermost one,
  // which alone commits. Reads inside a batch see its writes at once. Every change of the game that
  // spans keys (a purchase, a merge, a level's payment with its completion) is made in one.
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return _batchDepth > 0; }

  // Why the store no longer keeps what the game writes (a write the disk refused, no file to
  // write to), in plain words; empty while all is well. The game stops on it rather than play on
  // unsaved.
  const std::string& Failure() const { return _failure; }

  // A batch for the lifetime of a scope: `PreferenceStore::Batch batch(store);`.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store) : _store(store) { _store.BeginBatch(); }
    ~Batch() { _store.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& _store;
  };

 protected:
  // Backend operations. Write failures are the backend's to report (to the log); none throws.
  virtual std::optional<PreferenceValue> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, const PreferenceValue& value) = 0;
  virtual bool Contains(std::string_view key) const = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  // Every stored key, in byte order.
  virtual std::vector<std::string> Keys() const = 0;
  // Called for the outermost batch only.
  virtual void OnBatchBegin() {}
  virtual void OnBatchEnd() {}

  // Records the first failure; later ones keep it.
  void SetFailure(std::string reason) {
    if (_failure.empty()) _failure = std::move(reason);
  }

 private:
  int _batchDepth = 0;
  std::string _failure;
};

}  // namespace Engine
