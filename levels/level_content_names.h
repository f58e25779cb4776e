#pragma once
// How a level entry's type and ad relation are spelt in content: "levelType": "Tutorial",
// "levelAdRelation": "NoInterstitial".

#include "engine/assets/asset_reader.h"
#include "levels/level_ad_relation.h"
#include "levels/level_type.h"

namespace Zephlark::Orlimo {

inline constexpr Engine::EnumName<LevelType> LevelTypeNames[] = {
    {"Normal", LevelType::Normal},
    {"Tutorial", LevelType::Tutorial},
    {"Bonus", LevelType::Bonus},
};
inline constexpr Engine::EnumName<LevelAdRelation> LevelAdRelationNames[] = {
    {"NoAd", LevelAdRelation::NoAd},
    {"NoInterstitial", LevelAdRelation::NoInterstitial},
    {"NoRewarded", LevelAdRelation::NoRewarded},
    {"Default", LevelAdRelation::Default},
};

}  // namespace Zephlark::Orlimo
