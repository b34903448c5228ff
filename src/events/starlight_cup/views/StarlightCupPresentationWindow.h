/*
 * Holds the state of a window that shows balloon ids through a fixed row of image slots. The
 * chosen balloon has no field of its own: ChosenBalloonId asks SlotBalloonId for the middle slot,
 * so a choice can't drift from what the row shows. Services arrive through one of two Construct
 * overloads, either from a resolver or handed in directly. Template paths are kept as strings
 * beside the Refs for the components they name.
 */
#pragma once
#include "events/starlight_cup/StarlightCupWindowData.h"
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Progress {
class IPlayerProfileService;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Events::StarlightCup {

class IStarlightCupSpecialEvent;
class StarlightInfoPopup;

// The cup's start screen: a carousel of balloons, the middle one chosen, and
// a play button that starts a round with it.
//
// Template settings: "closeButton", "playButton", "timerValue",
// "rightBalloonButton", "leftBalloonButton", "balloonSelectionImage",
// "playerName", "infoButton", "starlightInfoPopup" (paths); "balloonViews"
// (array of image paths, left to right, an odd count of at least two);
// "shiftDuration" (0.15 s).
class StarlightCupPresentationWindow final : public Core::WindowWithCloseButton<StarlightCupPresentationWindowData> {
public:
    static constexpr float FLOAT_HEIGHT = 25;
    static constexpr float FLOAT_DURATION = 1.3f;

    explicit StarlightCupPresentationWindow(platform::scene::ComponentSettings& settings);

    using WindowWithCloseButton::Construct;
    // The using line above keeps the base class's Construct overloads visible; by C++ name lookup
    // the two declared here would otherwise hide them.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent,
                   std::shared_ptr<Progress::IPlayerProfileService> playerProfileService, BalloonsSource balloons);

    void Setup(const StarlightCupPresentationWindowData& data) override;

    // The non-negative remainder of x by m.
    static int Mod(int x, int m) { return m > 0 ? ((x % m) + m) % m : 0; }
    // The balloon id slot `slot` shows; empty without balloons.
    std::string SlotBalloonId(int slot) const;
    std::string ChosenBalloonId() const { return SlotBalloonId(centerSlot()); }
    // Integer division picks the middle of an odd row: five views give slot 2, with two slots on
    // either side. An empty row gives 0, so the result is no proof that the slot exists.
    int centerSlot() const { return static_cast<int>(_balloonViews.size()) / 2; }
    int startIndex() const { return _startIndex; }
    bool isAnimating() const { return _isAnimating; }
    platform::ui::Button* playButton() const { return _playButton.get(); }
    platform::ui::Button* rightBalloonButton() const { return _rightBalloonButton.get(); }
    platform::ui::Button* leftBalloonButton() const { return _leftBalloonButton.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    // The bound is tested before the vector is indexed, so an index past the row gives null and
    // callers must check for it.
    platform::ui::Image* balloonView(size_t i) const { return i < _balloonViews.size() ? _balloonViews[i].get() : nullptr; }
    StarlightInfoPopup* infoPopup() const { return _starlightInfoPopup.get(); }
    platform::ui::Text* playerName() const { return _playerName.get(); }

protected:
    void Awake() override;

private:
    void GoButtonSubscribe();
    void SetupInfoButton();
    void SubscribeOnEventState();
    void SetupTimer();
    void SetupBalloons();
    void ShiftBalloons(int direction);
    void Redraw();
    void StartFloating();
    void StopFloating();
    void SetArrowsInteractable(bool on);
    platform::ui::RectTransform* SlotRect(size_t i) const;

    std::string _playButtonPath, _timerValuePath, _rightPath, _leftPath, _selectionPath, _playerNamePath, _infoButtonPath,
        _popupPath;
    std::vector<std::string> _balloonViewPaths;
    platform::scene::Ref<platform::ui::Button> _playButton, _rightBalloonButton, _leftBalloonButton, _infoButton;
    platform::scene::Ref<platform::ui::Text> _timerValue, _playerName;
    platform::scene::Ref<platform::ui::Image> _balloonSelectionImage;
    std::vector<platform::scene::Ref<platform::ui::Image>> _balloonViews;
    platform::scene::Ref<StarlightInfoPopup> _starlightInfoPopup;
    std::vector<std::string> _balloonKeys;
    // A map held by value, separate from the one a BalloonsSource points to.
    std::map<std::string, std::string> _balloons;
    int _startIndex = 0;
    float _shiftDuration = 0.15f;
    platform::tween::Ease _shiftEase = platform::tween::Ease::OutCubic;
    bool _isAnimating = false;
    std::vector<platform::Vector2> _slotBasePos;
    platform::tween::Tween _floatingTween;
    std::shared_ptr<IStarlightCupSpecialEvent> _starlightCupSpecialEvent;
    std::shared_ptr<Progress::IPlayerProfileService> _playerProfileService;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    // Can be empty, as BalloonsOf returns an empty source without a static data service, and a
    // source it does build answers null until the data is loaded. Test both before using the map.
    BalloonsSource _balloonsSource;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
