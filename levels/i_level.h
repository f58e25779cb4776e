#pragma once
// A level entry of a level database, as the rest of the game sees it: its type, its name and the
// ads it allows. The developer tools overwrite the ad relation in memory for the run.

#include <string>

#include "levels/level_ad_relation.h"
#include "levels/level_type.h"

namespace Zephlark::Orlimo {

class ILevel {
 public:
  virtual ~ILevel() = default;

  // The level's type; the loader skips tutorials under its own rules.
  virtual Orlimo::LevelType LevelType() const = 0;
  // The level's name (of its template or its scene file).
  virtual std::string Name() const = 0;
  // Which ads the level allows.
  virtual Orlimo::LevelAdRelation LevelAdRelation() const = 0;
  virtual void SetLevelAdRelation(Orlimo::LevelAdRelation value) = 0;

  // Interstitials are allowed by NoRewarded and Default.
  bool CanShowInter() const {
    const Orlimo::LevelAdRelation relation = LevelAdRelation();
    return relation == Orlimo::LevelAdRelation::NoRewarded || relation == Orlimo::LevelAdRelation::Default;
  }
  // Rewarded ads are allowed by NoInterstitial and Default.
  bool CanShowRewarded() const {
    const Orlimo::LevelAdRelation relation = LevelAdRelation();
    return relation == Orlimo::LevelAdRelation::NoInterstitial || relation == Orlimo::LevelAdRelation::Default;
  }

 protected:
  ILevel() = default;
  ILevel(const ILevel&) = default;
  ILevel& operator=(const ILevel&) = default;
};

}  // namespace Zephlark::Orlimo
