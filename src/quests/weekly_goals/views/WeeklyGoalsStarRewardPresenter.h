#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Graphic;
} // namespace platform::ui

namespace Orchardy::Scripts::Quests {

// The full-screen moment of a new star: the screen dims, the star, its aura and
// two titles grow in, and a tap lets the star fly on to its slot.
//
// Settings: "blocker", "star", "aura", "firstTitle", "secondTitle",
// "continueButton", "tapLabel" (node paths); "starDelay" (seconds, 0.2).
class WeeklyGoalsStarRewardPresenter final : public Core::InnerView<> {
public:
    static constexpr float kBlockerFade = 0.2f;
    static constexpr float kReveal = 0.4f;
    static constexpr float kAuraDelay = 0.15f;
    static constexpr float kFirstTitleDelay = 0.3f;
    static constexpr float kSecondTitleDelay = 0.45f;
    static constexpr float kBlockerAlpha = 0.8f;

    explicit WeeklyGoalsStarRewardPresenter(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup() override;
    void ResetHidden();
    void Play();
    void Finish();

    rx::Observable<rx::Unit> onFinish() const { return _onFinish.AsObservable(); }
    platform::scene::Node* star() const { return _star; }
    platform::scene::Node* tapLabel() const { return _tapLabel; }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }

protected:
    void Awake() override;

private:
    platform::scene::Node* Find(const std::string& path);

    std::string _blockerPath, _starPath, _auraPath, _firstTitlePath, _secondTitlePath, _continueButtonPath, _tapLabelPath;
    float _starDelay;
    platform::scene::Node *_blocker = nullptr, *_star = nullptr, *_aura = nullptr, *_firstTitle = nullptr, *_secondTitle = nullptr,
                          *_tapLabel = nullptr;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::tween::Tween _tapLoop, _play;
    rx::Subject<rx::Unit> _onFinish;
};

} // namespace Orchardy::Scripts::Quests
