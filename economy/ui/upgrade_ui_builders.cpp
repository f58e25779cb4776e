/*
 * Assembles the shop's two widgets element by element and stores the parts in the fields of the
 * component that drives them. The order of creation is also the stacking order, so parts that must
 * cover others are made later. Parts for states that a fresh card is not in (tint, ad offer,
 * maximum text) are built, wired and then switched off, leaving UpgradeButton to switch them on.
 * Presses travel from the engine buttons through handles to UpgradeButton, which passes them to
 * whatever callbacks its owner has set.
 */
#include "economy/ui/upgrade_ui_builders.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

namespace {

using Engine::GameObject;
using Engine::RectTransform;

constexpr glm::vec4 kCard{1.0f, 0.97f, 0.88f, 1.0f};
constexpr glm::vec4 kInk{0.16f, 0.17f, 0.24f, 1.0f};
constexpr glm::vec4 kBarBack{0.86f, 0.86f, 0.9f, 1.0f};
constexpr glm::vec4 kBarNext{0.55f, 0.8f, 1.0f, 1.0f};
constexpr glm::vec4 kBarCurrent{0.0f, 0.45f, 1.0f, 1.0f};
constexpr glm::vec4 kTint{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kAdGreen{0.2f, 0.78f, 0.35f, 1.0f};

using Engine::UiBuild::Element;
using Engine::UiBuild::Picture;

// Starts each text in kInk; a caller that needs another colour sets it on the returned text, as
// the resource amount does.
Engine::Text& Label(Engine::World& world, Engine::Transform& parent, const char* name, glm::vec2 anchor,
                    glm::vec2 offset, glm::vec2 size, int fontSize) {
  return Engine::UiBuild::Label(world, parent, name, anchor, offset, size, fontSize, kInk);
}

Engine::Image& Fill(Engine::World& world, Engine::Transform& parent, const char* name, glm::vec4 colour) {
  return Engine::UiBuild::HorizontalFill(world, parent, name, colour);
}

}  // namespace

UpgradeButton& BuildUpgradeButton(Engine::World& world, Engine::Transform& parent, glm::vec2 anchoredPosition,
                                  glm::vec2 size) {
  Engine::World::BuildScope scope(world);
  GameObject& card = Element(world, parent, "UpgradeButton", {0.5f, 0.5f}, anchoredPosition, size);
  Engine::Image& background = card.AddComponent<Engine::Image>();
  background.color = kCard;
  Engine::Button& main = card.AddComponent<Engine::Button>();
  main.targetGraphic = &background;
  UpgradeButton& upgrade = card.AddComponent<UpgradeButton>();
  Engine::Transform& t = card.transform();
  // The side margins follow from the width: w - 20 leaves 10 units on each side, so the default
  // 220 gives texts 200 wide. The price text takes w - 100, so a card must be clearly wider than
  // 100.
  const float w = size.x;

  upgrade.button = &main;
  upgrade.upgradeNameLabel = &Label(world, t, "Name", {0.5f, 1.0f}, {0, -24}, {w - 20, 36}, 28);
  upgrade.upgradeIconImage = &Picture(world, t, "Icon", {0.5f, 1.0f}, {0, -86}, {72, 72}, glm::vec4(1.0f));
  upgrade.levelLabel = &Label(world, t, "Level", {0.5f, 1.0f}, {0, -140}, {w - 20, 30}, 24);

  GameObject& bar = Element(world, t, "LevelBar", {0.5f, 1.0f}, {0, -170}, {w - 40, 16});
  bar.AddComponent<Engine::Image>().color = kBarBack;
  // The bar is only decoration, so it must not catch presses meant for the card's main button.
  bar.GetComponent<Engine::Image>()->raycastTarget = false;
  upgrade.levelBarParent = &bar.transform();
  // The next-stage fill is made first so that the current-stage fill lies over it and the next
  // stage shows only where it reaches further.
  upgrade.nextLevelFill = &Fill(world, bar.transform(), "NextFill", kBarNext);
  upgrade.curentLevelFillImage = &Fill(world, bar.transform(), "CurrentFill", kBarCurrent);

  // These rows hang from the card's centre while those above hang from its top. The bar ends 178
  // units down and this text starts at half the height less 15 plus 40, so a card lower than 306
  // makes them overlap; the default 320 leaves 7 units.
  upgrade.descriptionLabel = &Label(world, t, "Description", {0.5f, 0.5f}, {0, -40}, {w - 20, 30}, 20);
  upgrade.valueText = &Label(world, t, "Value", {0.5f, 0.5f}, {0, -72}, {w - 20, 28}, 22);

  GameObject& price = Element(world, t, "Price", {0.5f, 0.0f}, {0, 36}, {w - 40, 48});
  upgrade.priceLabelsParent = &price.transform();
  // The offset 18 and the width w - 100 keep the digits clear of the currency icon: at w = 220 the
  // text starts 42 left of the row's centre and the icon ends 44 left of it. The gap stays 2 at
  // other widths too.
  upgrade.priceLabels.push_back(&Label(world, price.transform(), "PriceText", {0.5f, 0.5f}, {18, 0}, {w - 100, 44}, 32));
  Engine::Image& currency = Picture(world, price.transform(), "CurrencyIcon", {0.0f, 0.5f}, {28, 0}, {36, 36},
                                    glm::vec4(1.0f, 0.82f, 0.2f, 1.0f));
  currency.sprite = "coin";
  upgrade.resourceIconGO = &currency.gameObject();

  Engine::Image& tint = Fill(world, t, UpgradeButtonDarkTintName, kTint);
  // Fill makes an image meant to be filled in part; Simple draws the tint whole, whatever the fill
  // amount.
  tint.type = Engine::ImageType::Simple;
  upgrade.disableDarkTint = &tint;
  tint.gameObject().SetActive(false);

  // Over the tint, so the offer stays visible and pressable on a card that cannot be paid for.
  GameObject& ad = Element(world, t, UpgradeButtonAdWatchName, {0.5f, 0.0f}, {0, 36}, {w - 40, 56});
  Engine::Image& adImage = ad.AddComponent<Engine::Image>();
  adImage.color = kAdGreen;
  Engine::Button& adButton = ad.AddComponent<Engine::Button>();
  adButton.targetGraphic = &adImage;
  Label(world, ad.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {w - 50, 48}, 26).text = "Free (ad)";
  upgrade.adWatchButtonParent = &ad;
  ad.SetActive(false);

  // Shares its place at the bottom with the price row and the ad offer, so it has to stay hidden
  // until the card is fully upgraded.
  Engine::Text& maxed = Label(world, t, "MaxDescription", {0.5f, 0.0f}, {0, 36}, {w - 20, 48}, 26);
  upgrade.maxDescriptionLabel = &maxed;
  maxed.gameObject().SetActive(false);

  Engine::Handle<UpgradeButton> handle(&upgrade);
  // The listeners hold a handle, not the reference, so a press arriving after the component is
  // gone does nothing.
  main.onClick.AddListener([handle] {
    if (UpgradeButton* b = handle.Get()) b->OnButtonClick();
  });
  adButton.onClick.AddListener([handle] {
    if (UpgradeButton* b = handle.Get()) b->OnRewardedAdButtonClicked();
  });
  // upgradeID is still 0 here; a caller with several cards must give each its index in the
  // manager's list.
  return upgrade;
}

ResourceUI& BuildResourceUI(Engine::World& world, Engine::Transform& parent, UpgradeResource& resource,
                            glm::vec2 anchoredPosition) {
  Engine::World::BuildScope scope(world);
  GameObject& root = Element(world, parent, "ResourceUI", {0.5f, 0.5f}, anchoredPosition, {260, 72});
  // animationOnEarnPoint is left empty, so this display stays in place when the amount changes.
  ResourceUI& ui = root.AddComponent<ResourceUI>();
  ui.resource = &resource;
  // A dark pill under white digits: the amount reads on the sky, the track and the dark board alike.
  Engine::Image& pill = root.AddComponent<Engine::Image>();
  pill.color = {0.05f, 0.08f, 0.2f, 0.5f};
  pill.raycastTarget = false;
  Engine::Image& icon = Picture(world, root.transform(), "Icon", {0.0f, 0.5f}, {36, 0}, {60, 60},
                                glm::vec4(1.0f, 0.82f, 0.2f, 1.0f));
  // A resource that names no icon of its own (the saved money names none) shows a coin.
  icon.sprite = resource.GetIcon().empty() ? std::string("coin") : resource.GetIcon();
  ui.resourceIcon = icon.GetComponent<RectTransform>();
  Engine::Text& amount = Label(world, root.transform(), "Amount", {0.0f, 0.5f}, {160, 0}, {180, 64}, 48);
  amount.color = {1.0f, 1.0f, 1.0f, 1.0f};
  ui.resourceText = &amount;
  return ui;
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
