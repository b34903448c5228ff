/*
 * Turns one reward record into a picture, an amount text and a top-level mark on interface
 * components found by path. Construct takes in the optional services, Awake finds the components,
 * and Setup then works on what both left behind, so it has to come last. Setup resets the working
 * flags, branches on the reward type to choose sprite and text, and applies the flags to the scene
 * at the end. Icon lookups return sprite names that all pass through SetSprite, where an empty
 * name ends as a switched-off image.
 */
#include "ui/reward_views/RewardView.h"

#include "core/reporting/DebugExtension.h"
#include "ui/reward_views/CoinCrazeDescription.h"
#include "ui/reward_views/IPotSkinIcons.h"

#include "collections/tables/StickerCollectionConfigRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Core {

using Rewards::ERewardType;
using Rewards::PendingRewardData;

namespace {

// A non-empty path is searched below the root and gives null when nothing is there. An empty path
// means the root itself only if the caller allows it, so a required picture can sit on the view's
// own node while optional parts stay null.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path, bool ownWhenEmpty) {
    platform::scene::Node* found = path.empty() ? (ownWhenEmpty ? &root : nullptr) : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

// Members are initialised in declaration order, and the class declares the template flags before
// the working flags copied from them here. Swapping those declarations would copy values that are
// not set yet.
RewardView::RewardView(platform::scene::ComponentSettings& settings)
    : _rewardSpritePath(settings.GetString("rewardSprite", "")),
      _maxTierIconPath(settings.GetString("maxTierIcon", "")),
      _amountHolderPath(settings.GetString("amountHolder", "")),
      _amountTextPath(settings.GetString("amountText", "")),
      _coinCurrencySprite(settings.GetString("coinCurrencySprite", "icon_gold_currency")),
      _energyCurrencySprite(settings.GetString("energyCurrencySprite", "icon_heart_currency")),
      _gemCurrencySprite(settings.GetString("gemCurrencySprite", "icon_prem_currency")),
      _templateExtendContentSize(settings.GetBool("isExtendContentSize", false)),
      _templateShowMaxLvlIndicator(settings.GetBool("isShowMaxLvlIndicator", false)),
      _templateShowRewardAmount(settings.GetBool("isShowRewardAmount", true)),
      _isExtendContentSize(_templateExtendContentSize),
      _isShowOneAmount(settings.GetBool("isShowOneAmount", true)),
      _isShowMaxLvlIndicator(_templateShowMaxLvlIndicator),
      _isShowRewardAmount(_templateShowRewardAmount) {}

void RewardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the field's content (no content system); the tables (no resources folder); the window side (a
    // container without window inputs).
    Construct(resolver.TryResolve<MergeField::MergeFieldConfig>(), resolver.TryResolve<Data::IStaticDataService>(),
              resolver.TryResolve<IPotSkinIcons>());
}

void RewardView::Construct(std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                           std::shared_ptr<const Data::IStaticDataService> staticDataService,
                           std::shared_ptr<const IPotSkinIcons> potSkinIcons) {
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _staticDataService = std::move(staticDataService);
    _potSkinIcons = std::move(potSkinIcons);
}

void RewardView::Awake() {
    InnerView::Awake();
    platform::scene::Node& root = node();
    _rewardSprite = ComponentAt<platform::ui::Image>(root, _rewardSpritePath, true);
    _maxTierIcon = ComponentAt<platform::ui::Image>(root, _maxTierIconPath, false);
    _amountHolder = _amountHolderPath.empty() ? nullptr : root.Find(_amountHolderPath);
    _amountText = ComponentAt<platform::ui::Text>(root, _amountTextPath, false);
    // Taken before any set-up can resize the picture for a field item. Setup returns to this
    // scale, which stays 1, 1, 1 when there is no image.
    if (_rewardSprite) _spriteRestScale = _rewardSprite->node().localScale();
    // Only the picture and the amount text are reported when missing; the tier icon and the amount
    // holder are optional, and every use of them checks for null.
    if (!_rewardSprite) platform::Log::Error("[RewardView] {}: no reward image at \"{}\"", root.path(), _rewardSpritePath);
    if (!_amountText) platform::Log::Error("[RewardView] {}: no amount text at \"{}\"", root.path(), _amountTextPath);
}

std::optional<std::string> RewardView::id() const {
    if (!_data) return std::nullopt;
    return _data->id;
}

platform::ui::RectTransform* RewardView::rectTransform() const {
    return node().GetComponent<platform::ui::RectTransform>();
}

// Clears the template flag as well as the working one, because Setup copies the template flag back
// and would otherwise show the amount again. Nothing in this class turns it on again.
void RewardView::HideAmount() {
    _templateShowRewardAmount = false;
    _isShowRewardAmount = false;
    SetAmountTextVisible(false);
}

// Each set-up starts from the template's flags, so a view used again does
// not keep what the previous reward switched off.
void RewardView::Setup(const PendingRewardData& reward) {
    InnerView::Setup(reward);
    _isExtendContentSize = _templateExtendContentSize;
    _isShowMaxLvlIndicator = _templateShowMaxLvlIndicator;
    _isShowRewardAmount = _templateShowRewardAmount;
    // A previous field item may have left its own content scale on the picture, so the rest scale
    // comes back before the new reward is drawn.
    if (platform::ui::Image* sprite = _rewardSprite.get()) sprite->node().setLocalScale(_spriteRestScale);

    // Currencies take sprite names from the template settings and show a bare number. The listed
    // group takes its icons from configuration. Any type not named here is treated as a field item
    // and its id is looked up, so a new icon type must be added to the list as well as to
    // SetupNonFieldItemReward.
    switch (reward.type) {
    case ERewardType::CoinCurrency:
        SetSprite(_coinCurrencySprite);
        SetAmountText(reward, "");
        break;
    case ERewardType::EnergyCurrency:
        SetSprite(_energyCurrencySprite);
        SetAmountText(reward, "");
        break;
    case ERewardType::GemCurrency:
        SetSprite(_gemCurrencySprite);
        SetAmountText(reward, "");
        break;
    case ERewardType::MortarTool:
    case ERewardType::FlaskTool:
    case ERewardType::StoryMessenger:
    case ERewardType::Renovation:
    case ERewardType::Pot:
    case ERewardType::Xp:
    case ERewardType::RoomUnlock:
    case ERewardType::CoinCraze:
    case ERewardType::StickerPack:
    case ERewardType::Cleanup:
        SetupNonFieldItemReward(reward);
        break;
    default:
        // On failure the whole node is already switched off, so the amount and the tier mark are
        // left untouched.
        if (!SetupFieldItemReward(reward)) return;
        break;
    }

    // Applied last because the branches above may have changed both flags.
    SetAmountTextVisible(_isShowRewardAmount);
    if (platform::ui::Image* maxTier = _maxTierIcon.get()) maxTier->node().SetActive(_isShowMaxLvlIndicator);
}

bool RewardView::SetupFieldItemReward(const PendingRewardData& reward) {
    // The item is held as a raw pointer, while the view's shared pointer keeps the configuration
    // itself alive.
    _itemConfig = _mergeFieldConfig ? _mergeFieldConfig->TryGetItemConfig(reward.id) : nullptr;
    if (!_itemConfig) {
        // A type without a name is reported by its number, so the message still identifies it.
        const std::string_view typeName = Rewards::RewardTypeName(reward.type);
        DebugExtension::ReportErrorAsException(fmt::format(
            "[RewardView] Invalid reward skipped: type={}, id={} — item config not found",
            typeName.empty() ? std::to_string(static_cast<int>(reward.type)) : std::string(typeName), reward.id));
        node().SetActive(false);
        return false;
    }
    // The sprite has to be set before the scale, since ContentDerivedScale measures the sprite the
    // image currently holds.
    SetSprite(_itemConfig->sprite);
    if (_isExtendContentSize)
        if (platform::ui::Image* sprite = _rewardSprite.get()) sprite->node().setLocalScale(ContentDerivedScale());
    SetAmountText(reward, "x");
    _isShowMaxLvlIndicator = _itemConfig->descriptor.isLvlMax;
    return true;
}

void RewardView::SetupNonFieldItemReward(const PendingRewardData& reward) {
    _itemConfig = nullptr;
    _isShowMaxLvlIndicator = false;
    _isExtendContentSize = false;
    // Story, room and renovation rewards are a single thing: no amount.
    _isShowRewardAmount = false;
    // Decided here but combined with the template flag only at the end, so a type that has an
    // amount still stays without one after HideAmount.
    const bool showsAmount = reward.type != ERewardType::StoryMessenger && reward.type != ERewardType::RoomUnlock &&
                             reward.type != ERewardType::Renovation && reward.type != ERewardType::Cleanup;
    switch (reward.type) {
    case ERewardType::MortarTool:
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::mortarToolIcon));
        SetAmountText(reward, "x");
        break;
    case ERewardType::FlaskTool:
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::flaskToolIcon));
        SetAmountText(reward, "x");
        break;
    case ERewardType::Pot:
        SetSprite(PotIcon(reward.id));
        SetAmountText(reward, "x");
        break;
    case ERewardType::StickerPack:
        // StickerPackIcon may throw. The exception leaves Setup too, before the amount text and
        // the visibility flags are applied.
        SetSprite(StickerPackIcon(reward.id));
        SetAmountText(reward, "x");
        break;
    case ERewardType::Xp:
        SetAmountText(reward, "");
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::xpIcon));
        break;
    // Writes the text directly instead of through SetAmountText, so the rule that blanks small
    // counts does not apply: a count of 1 still gets its minutes.
    case ERewardType::CoinCraze:
        // Minutes of the craze, whatever the count.
        if (platform::ui::Text* text = _amountText.get()) text->setText(CoinCrazeDescription::Minutes(reward.count));
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::coinCrazeSprite));
        break;
    case ERewardType::StoryMessenger:
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::storyMessengerIcon));
        break;
    case ERewardType::RoomUnlock:
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::roomUnlockIcon));
        break;
    default:  // Renovation and Cleanup share the renovation icon.
        SetSprite(ConfigIcon(&MergeField::MergeFieldConfig::renovationIcon));
        break;
    }
    _isShowRewardAmount = showsAmount && _templateShowRewardAmount;
}

// Takes a pointer to the icon field rather than its value, so the check for a missing
// configuration happens once, before anything is read. Without a configuration it reports the
// problem and returns an empty name, which makes SetSprite switch the image off.
std::string RewardView::ConfigIcon(std::string MergeField::MergeFieldConfig::*icon) const {
    if (!_mergeFieldConfig) {
        DebugExtension::ReportErrorAsException(
            fmt::format("[RewardView] {}: no merge field config for the icon of {}", node().path(),
                        _data ? _data->ToString() : std::string("a reward")));
        return {};
    }
    return (*_mergeFieldConfig).*icon;
}

// With _isShowOneAmount off, counts below 2 give an empty text: 1 becomes "" and 2 with prefix "x"
// becomes "x2". With it on, 1 becomes "x1".
void RewardView::SetAmountText(const PendingRewardData& reward, const std::string& prefix) {
    platform::ui::Text* text = _amountText.get();
    if (!text) return;
    if (!_isShowOneAmount && reward.count < 2) {
        text->setText("");
        return;
    }
    text->setText(fmt::format("{}{}", prefix, reward.count));
}

void RewardView::SetAmountTextVisible(bool visible) {
    if (platform::scene::Node* amount = amountObject()) amount->SetActive(visible);
}

// The holder wins when there is one, so whatever surrounds the text hides along with it. Null when
// the view has neither holder nor text.
platform::scene::Node* RewardView::amountObject() const {
    if (platform::scene::Node* holder = _amountHolder.get()) return holder;
    platform::ui::Text* text = _amountText.get();
    return text ? &text->node() : nullptr;
}

// Falls back to the rest scale without an item configuration, so callers can use the result
// directly.
platform::Vector3 RewardView::ContentDerivedScale() const {
    if (!_itemConfig) return _spriteRestScale;
    platform::ui::Image* sprite = _rewardSprite.get();
    return _itemConfig->EvaluateContentDerivedScaleForUi(sprite ? sprite->sprite() : nullptr);
}

// A name the sprite source lacks switches the image off instead of leaving
// the previous reward's picture in place.
void RewardView::SetSprite(const std::string& name) {
    platform::ui::Image* image = _rewardSprite.get();
    if (!image) return;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(image->node());
    // An empty name, no interface system and no sprite source all count as a missing sprite, and
    // the warning below names the one asked for.
    const platform::render::Sprite* sprite =
        !name.empty() && ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    if (!sprite) platform::Log::Warning("[RewardView] {}: no sprite \"{}\"", node().path(), name);
    // Also switches the image back on when a found sprite follows a missing one.
    image->setEnabled(sprite != nullptr);
    if (sprite) image->setSprite(sprite);
}

std::string RewardView::PotIcon(const std::string& skinId) const {
    if (!_potSkinIcons) {
        DebugExtension::ReportErrorAsException(
            fmt::format("[RewardView] {}: no pot skin icons bound for the pot '{}'", node().path(), skinId));
        return {};
    }
    return _potSkinIcons->GetIcon(skinId);
}

// Unlike the other icon lookups this one throws instead of returning an empty name, both when the
// static data is absent and when the assets do not list the pack.
std::string RewardView::StickerPackIcon(const std::string& packId) const {
    if (!_staticDataService)
        throw std::out_of_range("[RewardView] no static data for the sticker pack '" + packId + "'");
    if (const auto& assets = _staticDataService->stickerCollectionConfig().assetsConfig()) {
        const auto pack = assets->packs.find(packId);
        if (pack != assets->packs.end()) return pack->second.rewardIcon;
    }
    throw std::out_of_range("[RewardView] the sticker pack '" + packId + "' is not in the sticker collection assets");
}

} // namespace Orchardy::Scripts::Core
