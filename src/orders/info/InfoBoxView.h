#pragma once
#include "orders/info/EItemRemoveCause.h"
#include "ui/views/InnerView.h"

#include "core/time/TimeSpan.h"
#include "platform/math/Color.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class FieldItemActions;
class GeneratorFieldItem;
class GeneratorRules;
class IItemProgressServiceFacade;
class IQuestProductionContextService;
class IReadOnlyMergeFieldState;
class ItemCategoryConfig;
class MergeFieldConfig;
class MergeFieldService;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Orders {

class EnergyModeSwitchButton;
class HintService;

// The strip under the merge field describing the focused item: its name and
// level, a hint by kind and state, and what the player may do with it (sell
// or remove, skip a cooldown, pop or sell a bubble, switch the energy mode,
// open its details). Right after an item leaves the field it is the undo strip
// of that item; with nothing focused it shows a standing hint.
//
// Template settings (paths below this node unless said): "info" (rich-text
// label), the style names "titleStyle", "defaultInfoStyle", "undoInfoStyle",
// "energyBoostTitleStyle", "energyBoostInfoStyle", "infoBoxImage" with the
// tints "defaultColor" and "energyBoostColor", the buttons
// "itemDetailsButton", "removeItemButton", "sellItemButton",
// "undoRemoveButton", "undoSellButton", "skipCooldownButton",
// "bubbleSellButton", "bubbleBuyButton" (each inside a parent the box shows
// and hides), "energyModeButton", the timers "cooldownTimer" and
// "bubbleTimer", "selectedItemIcon" with "iconScaleFactor" (0.5), and the
// price labels "priceView", "skipPriceView", "undoPriceView", "bubblePriceView".
class InfoBoxView : public Core::InnerView<> {
public:
    struct Dependencies {
        MergeField::MergeFieldService* mergeFieldService = nullptr;
        const MergeField::MergeFieldConfig* mergeFieldConfig = nullptr;
        // Optional from here on: without the item actions nothing is sold,
        // removed, popped or skipped; without the rules the energy mode is locked.
        MergeField::FieldItemActions* itemActions = nullptr;
        const MergeField::GeneratorRules* generatorRules = nullptr;
        const MergeField::IItemProgressServiceFacade* itemProgressService = nullptr;
        const MergeField::IQuestProductionContextService* questProductionContext = nullptr;
        HintService* hintService = nullptr;
        // Where item pictures are found by their content address.
        const platform::render::ISpriteSource* sprites = nullptr;
    };

    static constexpr const char* kEmptyTitle = "Merge ingredients to craft a potion for a customer";

    explicit InfoBoxView(platform::scene::ComponentSettings& settings);
    ~InfoBoxView() override;

    using Core::InnerView<>::Construct;
    // Registers the box's own hint (the skip-cooldown pointer) with the hint service.
    void Construct(Dependencies dependencies);

    using Core::InnerView<>::Setup;
    void Setup() override;

    // What the label shows and the styles it was composed with, for the hints and tests.
    const std::string& title() const { return _title; }
    const std::string& text() const { return _text; }
    platform::scene::Node* skipCooldownTransform() const;
    platform::ui::Button* skipCooldownButton() const { return _skipCooldownButton; }
    // The selected item's sell button (from its chain's selling tier) and remove button (below it).
    platform::ui::Button* sellItemButton() const { return _sellItemButton; }
    platform::ui::Button* removeItemButton() const { return _removeItemButton; }
    EnergyModeSwitchButton* energyModeButton() const { return _energyModeButton; }

    // The two-line rich text of a title and a text.
    static std::string ComposeText(const std::string& titleStyle, const std::string& title, const std::string& textStyle,
                                   const std::string& text);
    // The timers' text: the clock sprite and the compact time left, in lower case.
    static std::string TimerToString(Core::TimeSpan left);
    // The unit of a currency item's amount; std::out_of_range for a category the box does not know.
    static std::string CurrencyUnit(const std::string& categoryId, int32_t amount);

protected:
    void Awake() override;

private:
    void UpdateInfo(const std::shared_ptr<MergeField::FieldItem>& item, bool isActionAllowed);
    void ShowEmpty();
    void ShowItemInfoBoxFor(const std::shared_ptr<MergeField::FieldItem>& item, bool isActionAllowed);
    void ShowBoosterText(const MergeField::FieldItem& item, bool isActionAllowed);
    void ShowCurrencyText(const MergeField::FieldItem& item);
    void ShowPlainItem(const std::shared_ptr<MergeField::FieldItem>& item, bool isActionAllowed);
    void SetupSellOption(const std::shared_ptr<MergeField::FieldItem>& item);
    void SetupBubble(const std::shared_ptr<MergeField::FieldItem>& item, const std::string& itemText);
    void SetupGeneratorState(const std::shared_ptr<MergeField::GeneratorFieldItem>& generator);
    void RefreshGeneratorInfo(const std::shared_ptr<MergeField::GeneratorFieldItem>& generator);
    bool IsEnergyModeAvailable(const MergeField::GeneratorFieldItem& generator) const;
    void ShowDetailsButtonFor(const std::shared_ptr<MergeField::FieldItem>& item);
    void OpenDetails(const std::shared_ptr<MergeField::FieldItem>& item);
    void HandleRemovedItem(const std::shared_ptr<MergeField::FieldItem>& item, EItemRemoveCause cause);
    void ResetDetailsButton();
    void ResetActionButtons();
    void ShowItemIcon(const MergeField::FieldItem& item);
    std::string ItemTitle(const MergeField::FieldItem& item) const;
    bool IsSellable(const MergeField::FieldItem& item) const;
    void SetText(const std::string& titleStyle, const std::string& textStyle);
    void Tint(platform::Color color);
    void OnClick(platform::ui::Button* button, std::function<void()> action);

    // Template settings.
    std::string _infoPath, _infoBoxImagePath, _itemDetailsButtonPath, _removeItemButtonPath, _sellItemButtonPath,
        _undoRemoveButtonPath, _undoSellButtonPath, _skipCooldownButtonPath, _bubbleSellButtonPath, _bubbleBuyButtonPath,
        _energyModeButtonPath, _cooldownTimerPath, _bubbleTimerPath, _selectedItemIconPath, _priceViewPath,
        _skipPriceViewPath, _undoPriceViewPath, _bubblePriceViewPath;
    std::string _titleStyle, _defaultInfoStyle, _undoInfoStyle, _energyBoostTitleStyle, _energyBoostInfoStyle;
    platform::Color _defaultColor, _energyBoostColor;
    float _iconScaleFactor = 0.5f;

    platform::ui::Text* _info = nullptr;
    platform::ui::Image* _infoBoxImage = nullptr;
    platform::ui::Button *_itemDetailsButton = nullptr, *_removeItemButton = nullptr, *_sellItemButton = nullptr,
                         *_undoRemoveButton = nullptr, *_undoSellButton = nullptr, *_skipCooldownButton = nullptr,
                         *_bubbleSellButton = nullptr, *_bubbleBuyButton = nullptr;
    EnergyModeSwitchButton* _energyModeButton = nullptr;
    Core::TimerView *_cooldownTimer = nullptr, *_bubbleTimer = nullptr;
    platform::ui::Image* _selectedItemIcon = nullptr;
    platform::ui::Text *_priceView = nullptr, *_skipPriceView = nullptr, *_undoPriceView = nullptr, *_bubblePriceView = nullptr;

    Dependencies _d;
    const MergeField::IReadOnlyMergeFieldState* _fieldState = nullptr;
    std::string _title;
    std::string _text;
    bool _isEnergyModeSwitchedOnce = false;
    rx::CompositeDisposable _perItemCollector;
};

} // namespace Orchardy::Scripts::Orders
