#pragma once
// Which ads a level allows: NoAd neither kind, NoInterstitial only rewarded ads, NoRewarded only
// interstitials, Default both.

#include <string>

namespace Zephlark::Orlimo {

enum class LevelAdRelation : int { NoAd = 0, NoInterstitial = 1, NoRewarded = 2, Default = 3 };

// "NoAd", "NoInterstitial", "NoRewarded", "Default".
std::string ToString(LevelAdRelation value);

}  // namespace Zephlark::Orlimo
