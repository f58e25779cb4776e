#pragma once
// The base of both level databases: a singleton module holding the ordered level entries of one
// kind. It reports an empty list when it initialises and registers itself with the level service
// locator in the second bootstrap pass.
//
//   class PrefabLevelDatabase : public LevelDatabase<PrefabLevelDatabase, PrefabLevel> { ... };

#include <string>
#include <vector>

#include "framework/core/debug_logger.h"
#include "framework/core/singleton_module.h"
#include "framework/core/type_name.h"
#include "framework/utility/text_format.h"
#include "levels/i_level_database.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Orlimo {

template <class TDatabase, class TLevel>
class LevelDatabase : public SingletonModule<TDatabase>, public ILevelDatabase {
 public:
  // "PrefabLevelDatabase" or "SceneLevelDatabase".
  static const std::string& FormattedDatabaseTypeName() { return Orlimo::FormattedTypeName<TDatabase>(); }
  // FormattedDatabaseTypeName() followed by " (base)": the prefix of this base's log lines.
  static const std::string& FormattedBaseLogPrefix() {
    static const std::string prefix = FormattedDatabaseTypeName() + " (base)";
    return prefix;
  }

  int LevelCount() const override { return static_cast<int>(Levels().size()); }
  ILevel& Item(int index) override { return Levels()[static_cast<size_t>(index)]; }

  // The entries, supplied by the concrete database.
  virtual const std::vector<TLevel>& Levels() const = 0;
  virtual std::vector<TLevel>& Levels() = 0;
  virtual void SetLevels(std::vector<TLevel> levels) = 0;

  // The entry at `currentLevelIndex`, as its own type.
  TLevel& GetLevelWithIndex(int currentLevelIndex) { return Levels()[static_cast<size_t>(currentLevelIndex)]; }
  const TLevel& GetLevelWithIndex(int currentLevelIndex) const {
    return Levels()[static_cast<size_t>(currentLevelIndex)];
  }

  // An empty database is reported and initialisation goes on: the game still starts.
  void Init() override {
    SingletonModule<TDatabase>::Init();
    const int count = LevelCount();
    if (count <= 0) {
      DebugLogger::Error(
          Format("{0}: Level count is {1}. Did you forget to register your levels on the level database?",
                 FormattedBaseLogPrefix(), count));
    }
  }

  // Registers with the locator; a second database in the registry raises there.
  void InitSecondPass() override {
    SingletonModule<TDatabase>::InitSecondPass();
    LevelServiceLocator::Instance().RegisterActiveDatabase(*this);
  }

  using ILevelDatabase::Item;
};

}  // namespace Zephlark::Orlimo
