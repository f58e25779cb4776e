/*
 * Carries data from an emitter to its listeners: requests bring std::function callbacks for the
 * reply, while notifications bring values alone. A record with fields hands them to a visitor
 * through VisitMembers, which ToObjectSummaryString finds at compile time and turns into log
 * lines. The names passed to the visitor are separate string literals, so adding or renaming a
 * field means changing its visit line too. Because the fields are const, a record can be copied
 * but not assigned, and moving one still copies its strings, vectors and callbacks.
 */
#pragma once
// Events of the ops services: ads, analytics and purchases. Each is an immutable record whose one
// constructor takes its fields in order; the empty ones are signals. AskLoadedAdCountEvent is the
// exception: a listener writes its answer back into it during the emission.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Zephlark::Orlimo {

// The callbacks are stored unchecked, so an empty std::function can arrive here; calling one
// throws std::bad_function_call.
struct InterstitialRequestedEvent {
  static constexpr int INT_OK = 0;
  static constexpr int INT_NO_LOADED_AD = 1;
  static constexpr int INT_FAILED_TO_LOAD = 2;
  static constexpr int INT_FAILED_TO_DISPLAY = 3;

  const std::function<void()> onInterstitialEnd;
  const std::function<void(int)> onInterstitialFailed;
  const std::string description;

  // Field and parameter share a name: in each initializer the outer name is the field and the one
  // inside std::move is the parameter. Taking arguments by value lets a temporary be moved in
  // without a copy.
  InterstitialRequestedEvent(std::function<void()> onInterstitialEnd, std::function<void(int)> onInterstitialFailed,
                             std::string description)
      : onInterstitialEnd(std::move(onInterstitialEnd)),
        onInterstitialFailed(std::move(onInterstitialFailed)),
        description(std::move(description)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    // Callbacks are visited like data, so the visitor has to accept std::function. In a log
    // summary that falls to ValueText; a member type it cannot take stops compilation instead of
    // giving an empty summary.
    visit("onInterstitialEnd", onInterstitialEnd);
    visit("onInterstitialFailed", onInterstitialFailed);
    visit("description", description);
  }
};

struct RewardedRequestedEvent {
  static constexpr int RW_OK = 0;
  static constexpr int RW_NO_LOADED_AD = 1;
  static constexpr int RW_FAILED_TO_LOAD = 2;
  static constexpr int RW_FAILED_TO_DISPLAY = 3;

  const std::function<void()> onRewardedWatched;
  const std::function<void()> onRewardedCanceled;
  const std::function<void(int)> onRewardedFailed;
  const std::string description;

  // The first two callbacks have the same type, so swapping watched and canceled still compiles;
  // only the argument order tells them apart.
  RewardedRequestedEvent(std::function<void()> onRewardedWatched, std::function<void()> onRewardedCanceled,
                         std::function<void(int)> onRewardedFailed, std::string description)
      : onRewardedWatched(std::move(onRewardedWatched)),
        onRewardedCanceled(std::move(onRewardedCanceled)),
        onRewardedFailed(std::move(onRewardedFailed)),
        description(std::move(description)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("onRewardedWatched", onRewardedWatched);
    visit("onRewardedCanceled", onRewardedCanceled);
    visit("onRewardedFailed", onRewardedFailed);
    visit("description", description);
  }
};

// Asks how many ads of a type are loaded; the ads facade writes the answer into
// numberOfLoadedAdsResult, which the emitter reads right after the emission returns. It stays
// NO_AD_COUNT_RESPONSE when nobody answered.
struct AskLoadedAdCountEvent {
  // The ad type codes are repeated in AdReadyEvent and, without the banner, in AdShownEvent. They
  // must keep equal values, since adType is a plain int that can pass from one event to another
  // unchecked.
  static constexpr int INT_AD = 0;
  static constexpr int REWARDED_AD = 1;
  static constexpr int BANNER_AD = 2;
  // Negative so that it cannot be mistaken for a count: 0 means a listener answered that nothing
  // is loaded, -1 that no answer was written.
  static constexpr int NO_AD_COUNT_RESPONSE = -1;

  const int adType;
  // Mutable lets a listener write through a const reference. The answer must go into the emitter's
  // own object, as a copy has its own field; with several writers the last value stays.
  mutable int numberOfLoadedAdsResult = NO_AD_COUNT_RESPONSE;  // the listener's answer

  explicit AskLoadedAdCountEvent(int adType) : adType(adType) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("adType", adType);
    // Shows the value at the time of the visit: a summary made before the emission still has -1,
    // one made afterwards has the answer.
    visit("numberOfLoadedAdsResult", numberOfLoadedAdsResult);
  }
};

struct AdReadyEvent {
  static constexpr int INT_AD = 0;
  static constexpr int REWARDED_AD = 1;
  static constexpr int BANNER_AD = 2;

  const int adType;

  explicit AdReadyEvent(int adType) : adType(adType) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("adType", adType);
  }
};

struct AdShownEvent {
  static constexpr int INT_AD = 0;
  static constexpr int REWARDED_AD = 1;

  const int adType;
  const std::string adPointDescription;

  AdShownEvent(int adType, std::string adPointDescription)
      : adType(adType), adPointDescription(std::move(adPointDescription)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("adType", adType);
    visit("adPointDescription", adPointDescription);
  }
};

struct AdRevenueEvent {
  const std::string adId;
  const int adType;
  const std::string country;
  const int mediationNetworkId;
  const std::string networkName;
  const std::string place;
  const double revenue;
  const std::string currency;

  // Several neighbours share a type, such as networkName and place, so swapped arguments compile
  // silently. Revenue is stored as given, with no conversion to or from currency.
  AdRevenueEvent(std::string adId, int adType, std::string country, int mediationNetworkId, std::string networkName,
                 std::string place, double revenue, std::string currency)
      : adId(std::move(adId)),
        adType(adType),
        country(std::move(country)),
        mediationNetworkId(mediationNetworkId),
        networkName(std::move(networkName)),
        place(std::move(place)),
        revenue(revenue),
        currency(std::move(currency)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("adId", adId);
    visit("adType", adType);
    visit("country", country);
    visit("mediationNetworkId", mediationNetworkId);
    visit("networkName", networkName);
    visit("place", place);
    visit("revenue", revenue);
    visit("currency", currency);
  }
};

// The level start state asks for the banner after the first tap.
struct BannerRequestedEvent {};

// The level start state hides the banner on entry.
struct BannerHideRequestedEvent {};

struct SkipItUsedEvent {
  const float skipItCost;

  // Explicit keeps a bare float from turning into this event by accident.
  explicit SkipItUsedEvent(float skipItCost) : skipItCost(skipItCost) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("skipItCost", skipItCost);
  }
};

struct ShowMessageEvent {
  // A plain character pointer; passing it to the constructor builds a std::string, so the event
  // owns its text.
  static constexpr const char* AD_NOT_READY = "Ad Not Ready";

  const std::string message;
  const float disappearAfter;

  ShowMessageEvent(std::string message, float disappearAfter) : message(std::move(message)), disappearAfter(disappearAfter) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("message", message);
    visit("disappearAfter", disappearAfter);
  }
};

// Has no field naming the message, so a listener cannot tell from the event which one faded in.
struct OnMessageFadeInFinished {};

struct CustomAnalyticsEvent {
  const std::string title;
  const std::vector<std::string> paramNames;
  const std::vector<float> parameters;

  // Names and values travel in separate vectors that are stored as given, without comparing
  // lengths: two names with one value still construct.
  CustomAnalyticsEvent(std::string title, std::vector<std::string> paramNames, std::vector<float> parameters)
      : title(std::move(title)), paramNames(std::move(paramNames)), parameters(std::move(parameters)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("title", title);
    visit("paramNames", paramNames);
    visit("parameters", parameters);
  }
};

struct ConfigurableEvent {
  const std::string title;
  // The map holds each key once and iterates in key order, not insertion order. A reader must
  // any_cast to the exact stored type: a value put in as 1 is an int, and reading it by value as
  // float throws std::bad_any_cast.
  const std::map<std::string, std::any> parameters;

  ConfigurableEvent(std::string title, std::map<std::string, std::any> parameters)
      : title(std::move(title)), parameters(std::move(parameters)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("title", title);
    visit("parameters", parameters);
  }
};

struct LevelStartAnalyticsEvent {
  const int levelIndex;
  const int score;

  // Both arguments are ints, so order matters: (3, 120) is level index 3 with score 120. The
  // complete and failed events use the same layout, and only the type tells the three apart.
  LevelStartAnalyticsEvent(int levelIndex, int score) : levelIndex(levelIndex), score(score) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("levelIndex", levelIndex);
    visit("score", score);
  }
};

struct LevelCompleteAnalyticsEvent {
  const int levelIndex;
  const int score;

  LevelCompleteAnalyticsEvent(int levelIndex, int score) : levelIndex(levelIndex), score(score) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("levelIndex", levelIndex);
    visit("score", score);
  }
};

struct LevelFailedAnalyticsEvent {
  const int levelIndex;
  const int score;

  LevelFailedAnalyticsEvent(int levelIndex, int score) : levelIndex(levelIndex), score(score) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("levelIndex", levelIndex);
    visit("score", score);
  }
};

// Holds no callback, unlike CheckPurchaseEvent, so the outcome cannot be returned through this
// record.
struct PurchaseRequestEvent {
  const std::string productId;

  explicit PurchaseRequestEvent(std::string productId) : productId(std::move(productId)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("productId", productId);
  }
};

struct CheckPurchaseEvent {
  const std::string productId;
  // Can be called through a const event, because std::function's call operator is const.
  const std::function<void(bool)> isPurchasedAction;

  CheckPurchaseEvent(std::string productId, std::function<void(bool)> isPurchasedAction)
      : productId(std::move(productId)), isPurchasedAction(std::move(isPurchasedAction)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("productId", productId);
    visit("isPurchasedAction", isPurchasedAction);
  }
};

// A purchase completed. The price is a decimal amount carried as a double.
struct PurchaseResultEvent {
  // Success is zero, so compare with the constant: testing result as a boolean would be true for a
  // failure.
  static constexpr int PURCHASE_SUCCESSFUL = 0;
  static constexpr int PURCHASE_FAILED = 1;

  const std::string productId;
  const int result;
  const std::string message;
  // An amount such as 0.99 has no exact double form, so sums and equality tests can be off in the
  // last digits.
  const double price;
  const std::string currency;
  const int orderId;
  const std::string contentId;
  const bool isExtra;

  PurchaseResultEvent(std::string productId, int result, std::string message, double price, std::string currency,
                      int orderId, std::string contentId, bool isExtra)
      : productId(std::move(productId)),
        result(result),
        message(std::move(message)),
        price(price),
        currency(std::move(currency)),
        orderId(orderId),
        contentId(std::move(contentId)),
        isExtra(isExtra) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("productId", productId);
    visit("result", result);
    visit("message", message);
    visit("price", price);
    visit("currency", currency);
    visit("orderId", orderId);
    visit("contentId", contentId);
    visit("isExtra", isExtra);
  }
};

// Carries no product id, so the request is not tied to one product.
struct RestorePurchasesEvent {};

}  // namespace Zephlark::Orlimo
