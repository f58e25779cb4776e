/*
 * Assembles the upgrade cards and the row that holds them, handing each label, bar and pill it
 * creates to the UpgradeButton fields that redraws write to. The panel builder derives the row's
 * width from the number of upgrades and calls the card builder once for each. Looks travel in one
 * direction: the button sets an animator trigger, the animator enters the state of that name, and
 * a listener on the state change colours the price pill.
 */
#include "game/shooting/ui/stat_upgrade_ui_builders.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/standins/audio_source.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builders.h"

namespace Zephlark::Game::UpgradeSystem::UI {

namespace {

using Engine::GameObject;
using Engine::RectTransform;

constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 0.96f};
constexpr glm::vec4 kInk{0.14f, 0.16f, 0.24f, 1.0f};
constexpr glm::vec4 kWhiteInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBarBack{0.85f, 0.87f, 0.92f, 1.0f};
constexpr glm::vec4 kBarNext{0.6f, 0.82f, 1.0f, 1.0f};
constexpr glm::vec4 kBarCurrent{0.0f, 0.42f, 1.0f, 1.0f};
constexpr glm::vec4 kCoin{1.0f, 0.8f, 0.15f, 1.0f};
// The price pill's colour per look.
constexpr glm::vec4 kAffordable{0.18f, 0.78f, 0.35f, 1.0f};
// Also the colour the pill is built with, so it shows until a look has been entered.
constexpr glm::vec4 kShort{0.62f, 0.64f, 0.7f, 1.0f};
constexpr glm::vec4 kRewarded{0.55f, 0.3f, 0.95f, 1.0f};
constexpr glm::vec4 kFull{1.0f, 0.62f, 0.1f, 1.0f};  // for a look that sets the fullyUpgraded trigger
// Canvas units between neighbouring cards; it counts in both the row's width and each card's x,
// which must agree.
constexpr float kGap = 24.0f;

using Engine::UiBuild::Element;
using Engine::UiBuild::Picture;

Engine::Text& Label(Engine::World& world, Engine::Transform& parent, const char* name, glm::vec2 anchor,
                    glm::vec2 offset, glm::vec2 size, int fontSize, glm::vec4 colour = kInk) {
  return Engine::UiBuild::Label(world, parent, name, anchor, offset, size, fontSize, colour);
}

Engine::Image& Fill(Engine::World& world, Engine::Transform& parent, const char* name, glm::vec4 colour) {
  return Engine::UiBuild::HorizontalFill(world, parent, name, colour);
}

// The card's looks: one animator state per trigger, each colouring the price pill.
Engine::Animator& AddLooks(GameObject& card, Engine::Image& pricePill) {
  Engine::Animator& animator = card.AddComponent<Engine::Animator>();
  animator.AddState("Idle");
  for (const char* look : {PurchaseableLook, NotEnoughResourceLook, FullyUpgradedLook, RewardedLook}) {
    animator.AddState(look);
    // State and trigger share one name. The empty source state lets a look follow whichever one is
    // current, such as Purchaseable after NotEnoughResource once money comes in.
    animator.AddTransition("", look, look);
  }
  // The listener keeps a handle instead of the reference, so a state change after the image is
  // gone finds null and does nothing.
  Engine::Handle<Engine::Image> pill(&pricePill);
  animator.stateChanged().Add([pill](const std::string& state) {
    Engine::Image* image = pill.Get();
    if (image == nullptr) return;
    // Idle matches none of these branches and leaves the pill's colour alone.
    if (state == PurchaseableLook) image->color = kAffordable;
    else if (state == NotEnoughResourceLook) image->color = kShort;
    else if (state == RewardedLook) image->color = kRewarded;
    else if (state == FullyUpgradedLook) image->color = kFull;
  });
  return animator;
}

}  // namespace

UpgradeButton& BuildStatUpgradeButton(Engine::World& world, Engine::Transform& parent, Core::Upgrade& upgrade,
                                      glm::vec2 anchoredPosition, glm::vec2 size) {
  Engine::World::BuildScope scope(world);
  GameObject& card = Element(world, parent, "UpgradeButton", {0.5f, 0.5f}, anchoredPosition, size);
  Engine::Image& background = card.AddComponent<Engine::Image>();
  background.color = kCard;
  Engine::Button& main = card.AddComponent<Engine::Button>();
  main.targetGraphic = &background;
  // OnEnabled reads `button` and draws through the other fields, so it has to run after the
  // assignments below; with `button` still empty it would attach no click listener.
  UpgradeButton& button = card.AddComponent<UpgradeButton>();
  // The source sits on the card itself because OnButtonClick looks for it with GetComponent on its
  // own object.
  Engine::AudioSource& sound = card.AddComponent<Engine::AudioSource>(PurchaseClip);
  sound.clipLength = 0.3f;
  Engine::Transform& t = card.transform();
  const float w = size.x;

  button.upgrade = &upgrade;
  button.button = &main;
  button.upgradeNameLabel = &Label(world, t, "Name", {0.5f, 1.0f}, {0, -26}, {w - 16, 36}, 28);
  button.upgradeIconImage = &Picture(world, t, "Icon", {0.5f, 1.0f}, {0, -84}, {64, 64}, glm::vec4(1.0f));
  button.levelLabel = &Label(world, t, "Level", {0.5f, 1.0f}, {0, -136}, {w - 16, 30}, 26);

  GameObject& bar = Element(world, t, "LevelBar", {0.5f, 1.0f}, {0, -164}, {w - 36, 14});
  Engine::Image& barBack = bar.AddComponent<Engine::Image>();
  barBack.color = kBarBack;
  barBack.raycastTarget = false;
  // The next-stage bar is created first so that the current one lies over it. With one of three
  // stages bought, the lighter bar reaches 2/3 and shows only between 1/3 and 2/3.
  button.nextLevelFill = &Fill(world, bar.transform(), "NextFill", kBarNext);
  button.curentLevelFillImage = &Fill(world, bar.transform(), "CurrentFill", kBarCurrent);

  // Small enough that the longest line ("+0.10/s fire rate increase") keeps clear of the edges.
  button.descriptionLabel = &Label(world, t, "Description", {0.5f, 0.0f}, {0, 94}, {w - 28, 30}, 17);
  button.maxDescriptionLabel = &Label(world, t, "MaxDescription", {0.5f, 0.0f}, {0, 60}, {w - 12, 56}, 22);
  // Hidden from the start; SetFullLook swaps it with the description and the price.
  button.maxDescriptionLabel->gameObject().SetActive(false);

  Engine::Image& pill = Picture(world, t, "Price", {0.5f, 0.0f}, {0, 40}, {w - 30, 56}, kShort);
  Picture(world, pill.transform(), "Coin", {0.0f, 0.5f}, {30, 0}, {34, 34}, kCoin).sprite = "coin";
  // The text is shifted right and narrower than the pill to leave room for the coin at the left
  // end.
  button.priceLabels.push_back(&Label(world, pill.transform(), "PriceText", {0.5f, 0.5f}, {16, 0}, {w - 90, 50}, 32,
                                      kWhiteInk));
  // With the whole pill as the group, hiding it takes the coin and the price text along.
  button.priceGroup = &pill.gameObject();

  button.animator = &AddLooks(card, pill);
  // These ids must come from the names AddLooks registered, or the button's triggers would match
  // no transition.
  button.purchaseable = Engine::Animator::StringToHash(PurchaseableLook);
  button.notEnoughResource = Engine::Animator::StringToHash(NotEnoughResourceLook);
  button.fullyUpgraded = Engine::Animator::StringToHash(FullyUpgradedLook);
  button.rewarded = Engine::Animator::StringToHash(RewardedLook);

  // Every press answers with a small punch, bought or not.
  Engine::Handle<Engine::Transform> cardTransform(&t);
  Engine::World* w_ = &world;
  main.onClick.AddListener([cardTransform, w_] {
    Engine::Transform* target = cardTransform.Get();
    if (target == nullptr) return;
    auto& tweens = w_->Service<Engine::TweenManager>();
    // The running punch is ended before a new one starts, so quick presses do not pile several
    // punches onto one scale.
    tweens.Kill(*target, true);
    tweens.PunchScale(*target, glm::vec3(0.12f), 0.3f, 6, 1.0f);
  });
  return button;
}

UpdateUpgradeButtonVisualsAlways& BuildStatUpgradePanel(Engine::World& world, Engine::Transform& parent,
                                                        std::span<Core::Upgrade* const> upgrades,
                                                        glm::vec2 anchoredPosition) {
  Engine::World::BuildScope scope(world);
  const glm::vec2 card{210.0f, 280.0f};
  const float count = static_cast<float>(upgrades.size());
  // There is one gap fewer than there are cards: two cards give 2 * 210 + 24 = 444. The check
  // keeps an empty list at 0 instead of -24.
  const float width = count * card.x + (count > 0 ? (count - 1) * kGap : 0.0f);
  GameObject& panel = Element(world, parent, "UpgradePanel", {0.5f, 0.0f}, anchoredPosition, {width, card.y});
  // The refresher collects the scene's buttons in OnCreated, so that callback must come after the
  // loop below has built the cards.
  UpdateUpgradeButtonVisualsAlways& refresher = panel.AddComponent<UpdateUpgradeButtonVisualsAlways>();
  for (size_t i = 0; i < upgrades.size(); ++i) {
    // Centres the row on the panel: for two cards the first x is -222 + 105 = -117 and the second
    // is 234 further, at 117.
    const float x = -width / 2 + card.x / 2 + static_cast<float>(i) * (card.x + kGap);
    // Entries must not be null, and each card keeps a pointer to its upgrade, so the upgrades have
    // to outlive the cards.
    BuildStatUpgradeButton(world, panel.transform(), *upgrades[i], {x, 0.0f}, card);
  }
  return refresher;
}

}  // namespace Zephlark::Game::UpgradeSystem::UI
