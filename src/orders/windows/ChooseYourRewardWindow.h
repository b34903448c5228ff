#pragma once
#include "orders/windows/ChooseYourRewardWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
} // namespace platform::ui

namespace Orchardy::Scripts::Orders {

class ChooseYourRewardCardView;

// Lets the player pick one of a generator's products: a tap selects a card,
// the pick button (brought in on the first selection) confirms it. The
// window always answers its caller: with the picked id, or with none when
// it goes away without a pick.
//
// Template settings (paths): "closeButton", "chestIcon", "pickButton",
// "pickButtonGroup", "cards" (array); tuning "pickButtonAppearDuration" (0.4),
// "pickButtonStartScale" (0.8).
class ChooseYourRewardWindow : public Core::WindowWithCloseButton<ChooseYourRewardWindowData> {
public:
    explicit ChooseYourRewardWindow(platform::scene::ComponentSettings& settings);
    ~ChooseYourRewardWindow() override;

    void Setup(const ChooseYourRewardWindowData& data) override;

    const std::vector<platform::scene::Ref<ChooseYourRewardCardView>>& cards() const { return _cards; }
    ChooseYourRewardCardView* selected() const { return _selected; }
    platform::ui::Button* pickButton() const { return _pickButton.get(); }
    platform::ui::CanvasGroup* pickButtonGroup() const { return _pickButtonGroup.get(); }
    int pickButtonAppearances() const { return _pickButtonAppearances; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCardTapped(ChooseYourRewardCardView* card);
    void ShowPickButtonGroup();
    void CompleteWith(const std::optional<std::string>& itemId);

    std::string _chestIconPath, _pickButtonPath, _pickButtonGroupPath;
    std::vector<std::string> _cardPaths;
    float _pickButtonAppearDuration, _pickButtonStartScale;
    platform::scene::Ref<platform::ui::Image> _chestIcon;
    platform::scene::Ref<platform::ui::Button> _pickButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _pickButtonGroup;
    std::vector<platform::scene::Ref<ChooseYourRewardCardView>> _cards;

    ChooseYourRewardCardView* _selected = nullptr;
    bool _resultSet = false;
    bool _pickButtonGroupShown = false;
    int _pickButtonAppearances = 0;
    platform::tween::Tween _pickButtonAppearSequence;
};

} // namespace Orchardy::Scripts::Orders
