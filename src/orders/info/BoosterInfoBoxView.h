#pragma once
#include "orders/panels/IBoosterInfoBoxView.h"
#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/rx/Disposable.h"

#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::MergeField {
class BoosterFieldItem;
class FieldBoosters;
class FieldItem;
class IReadOnlyMergeFieldState;
class MergeFieldConfig;
class MergeFieldService;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotTableService;
class PotData;
} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace Orchardy::Scripts::Orders {

// The confirmation under the booster tint while a booster waits for its
// target: it names what the booster will do to the focused item (splitter,
// cloner) or to the brewing of the active pot (brew skipper) and offers one
// apply button. It lives inside the tint and ends its subscriptions with it.
//
// Template settings (paths below this node): "info" (rich-text label),
// "titleStyle", "defaultInfoStyle", "infoBoxImage" with its "defaultColor",
// "applyButton" (inside a parent shown with it), "selectedItemIcon" (inside a
// parent) and "iconScaleFactor" (0.5).
class BoosterInfoBoxView : public Core::InnerView<std::shared_ptr<MergeField::BoosterFieldItem>>, public IBoosterInfoBoxView {
public:
    using Booster = std::shared_ptr<MergeField::BoosterFieldItem>;

    struct Dependencies {
        MergeField::MergeFieldService* mergeFieldService = nullptr;
        const MergeField::MergeFieldConfig* mergeFieldConfig = nullptr;
        // Without the boosters the apply button does nothing; without the pots a skipper has no pot to name.
        MergeField::FieldBoosters* boosters = nullptr;
        const MergeScreen::Tools::IPotTableService* potTableService = nullptr;
        const platform::render::ISpriteSource* sprites = nullptr;
    };

    static constexpr const char* kSkipperTypeName = "BrewSkipperBoosterFieldItem";

    explicit BoosterInfoBoxView(platform::scene::ComponentSettings& settings);
    ~BoosterInfoBoxView() override;

    using Core::InnerView<Booster>::Construct;
    void Construct(Dependencies dependencies);

    using Core::InnerView<Booster>::Setup;
    void Setup(const Booster& booster) override;

    const std::string& info() const { return _shownInfo; }
    platform::ui::Button* applyButton() const { return _applyButton; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void HandleActivePotChanged(const std::shared_ptr<MergeScreen::Tools::PotData>& pot);
    void ShowSkipperInfoBox(const std::shared_ptr<MergeScreen::Tools::PotData>& pot);
    void UpdateInfo(const std::shared_ptr<MergeField::FieldItem>& item);
    void ShowNoItemInfoBox();
    void ShowItemInfoBoxFor(const std::shared_ptr<MergeField::FieldItem>& item);
    void Reset();
    void ShowApply(std::function<void()> action);
    void SetInfo(std::string text);
    void Tint(platform::Color color);

    std::string _infoPath, _infoBoxImagePath, _applyButtonPath, _selectedItemIconPath, _titleStyle, _defaultInfoStyle;
    platform::Color _defaultColor;
    float _iconScaleFactor = 0.5f;
    platform::ui::Text* _info = nullptr;
    platform::ui::Image* _infoBoxImage = nullptr;
    platform::ui::Button* _applyButton = nullptr;
    platform::ui::Image* _selectedItemIcon = nullptr;

    Dependencies _d;
    const MergeField::IReadOnlyMergeFieldState* _mergeFieldState = nullptr;
    std::string _shownInfo;
    rx::Disposable _craftEventDisposable;
    rx::Disposable _statusDisposable;
};

} // namespace Orchardy::Scripts::Orders
