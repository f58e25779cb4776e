#include <string>

#include "levels/level_ad_relation.h"
#include "levels/level_load_method_after_completion.h"
#include "levels/level_type.h"
#include "levels/virtual_level_index_persistence.h"

namespace Zephlark::Orlimo {

// A value outside its enumeration (a cast from a bad number) prints as that number, so a log line
// never shows it as one of the real values.
template <class E>
static std::string Unnamed(E value) {
  return std::to_string(static_cast<int>(value));
}

std::string ToString(LevelType value) {
  switch (value) {
    case LevelType::Normal: return "Normal";
    case LevelType::Tutorial: return "Tutorial";
    case LevelType::Bonus: return "Bonus";
  }
  return Unnamed(value);
}

std::string ToString(LevelAdRelation value) {
  switch (value) {
    case LevelAdRelation::NoAd: return "NoAd";
    case LevelAdRelation::NoInterstitial: return "NoInterstitial";
    case LevelAdRelation::NoRewarded: return "NoRewarded";
    case LevelAdRelation::Default: return "Default";
  }
  return Unnamed(value);
}

std::string ToString(LevelLoadMethodAfterCompletion value) {
  switch (value) {
    case LevelLoadMethodAfterCompletion::Linear: return "Linear";
    case LevelLoadMethodAfterCompletion::Randomized: return "Randomized";
  }
  return Unnamed(value);
}

std::string ToString(VirtualLevelIndexPersistence value) {
  switch (value) {
    case VirtualLevelIndexPersistence::Volatile: return "Volatile";
    case VirtualLevelIndexPersistence::Persistent: return "Persistent";
  }
  return Unnamed(value);
}

}  // namespace Zephlark::Orlimo
