#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "promotions/disco_party/DiscoPartyService.h"
#include "ui/badges/BadgeView.h"
#include "ui/reward_views/RewardsWithProbabilityData.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace platform::skeleton {
class SkeletonGraphic;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Promotions {

// The star burst a claimed slot fires: star images spread around a frame
// that widens, holds, stretches once more, then fades and shrinks away.
//
// Template settings: "sharedCg", "root" (paths), "particles" (paths of the
// star images), "color" (hex), "minHueMult", "maxHueMult", "minV", "maxV",
// "minAlpha", "minScale", "maxScale", "randomShapeRotation", "radius",
// "jitter", "duration", "startWidth", "endWidth", "secondEaseDuration",
// "endScale", "holdDuration", "fadeDuration", "insertMult".
class StarParticles final : public Core::InnerView<> {
public:
    static constexpr float GOLDEN_ANGLE_RAD = 2.3999631f;

    explicit StarParticles(platform::scene::ComponentSettings& settings);

    void Setup() override;
    // Fires the burst on `rect`; a burst still playing is not restarted,
    // only moved. A duration not above 0 takes the template's.
    void PlayAt(platform::scene::Node& rect, bool isRandomized, float duration);
    float duration() const { return _duration; }
    bool isPlaying() const { return _sequence.IsActive(); }
    float opacity() const;
    const std::vector<float>& startScales() const { return _startScales; }
    std::vector<float> currentScales() const;

    // Layout operations for the template's author; the running game keeps the layout as made.
    void RandomizeScale();
    void RandomizeAnchors();
    void RandomizeRotation();
    void RandomizeColor();

protected:
    void Awake() override;

private:
    void RecordStartScales();

    std::string _sharedCgPath, _rootPath;
    std::vector<std::string> _particlePaths;
    platform::scene::Ref<platform::ui::CanvasGroup> _sharedCg;
    platform::scene::Ref<platform::ui::RectTransform> _root;
    std::vector<platform::scene::Ref<platform::ui::Image>> _particles;
    std::string _colorHex;
    float _minHueMult, _maxHueMult, _minV, _maxV, _minAlpha, _minScale, _maxScale, _randomShapeRotation, _radius, _jitter;
    float _duration, _startWidth, _endWidth, _secondEaseDuration, _endScale, _holdDuration, _fadeDuration, _insertMult;
    platform::tween::Ease _animationEase = platform::tween::Ease::OutCubic;
    platform::tween::Ease _secondEase = platform::tween::Ease::OutQuad;
    std::vector<float> _startScales;
    platform::tween::Sequence _sequence;
};

// One slot of the board: its rewards, idle or claimed, and the pulse and
// claim sequences the window's roll plays on it.
//
// Template settings: "rewardViewHolders" (paths), "idleCg", "selectedCg",
// "glowCg", "glowFlashCg", "glowCenterCg", "rewardsCg", "droppedCg",
// "checkmarkCg" (paths of groups); "fadeOutDuration" (0.01),
// "preLastDelay" (0.4), "squashDuration" (0.15), "restoreDuration" (0.2),
// "flashCount" (3).
class DiscoPartySlotView final : public Core::InnerView<Core::RewardsWithProbabilityData> {
public:
    explicit DiscoPartySlotView(platform::scene::ComponentSettings& settings);

    void Setup(const Core::RewardsWithProbabilityData& data) override;
    int slotId() const { return _data ? _data->slotId : -1; }
    platform::tween::Sequence BuildPulseSequence(float fadeDelay, bool isLast, bool isPreLast);
    platform::tween::Sequence BuildClaimSequence(float startDelay);
    void SetParticles(StarParticles* particles) { _particles = particles; }
    void SetAudioClip(std::string clip) { _selectClip = std::move(clip); }

    // The fade of a pulse with this delay: the light's trail over the slots it passed.
    float PulseFadeDuration(float fadeDelay) const;
    float preLastDelay() const { return _preLastDelay; }
    float squashDuration() const { return _squashDuration; }
    float restoreDuration() const { return _restoreDuration; }
    bool isClaimedLook() const;
    float selectedOpacity() const;
    float glowOpacity() const;

protected:
    void Awake() override;

private:
    float HoldDelay(float fadeDelay) const;

    std::vector<std::string> _holderPaths;
    std::string _idlePath, _selectedPath, _glowPath, _glowFlashPath, _glowCenterPath, _rewardsPath, _droppedPath, _checkmarkPath;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _holders;
    platform::scene::Ref<platform::ui::CanvasGroup> _idleCg, _selectedCg, _glowCg, _glowFlashCg, _glowCenterCg, _rewardsCg,
        _droppedCg, _checkmarkCg;
    float _fadeOutDuration, _preLastDelay, _squashDuration, _restoreDuration;
    int _flashCount;
    platform::scene::Ref<StarParticles> _particles;
    std::string _selectClip;
    std::optional<Core::RewardsWithProbabilityData> _data;
    std::vector<platform::tween::Tween> _selectedTweens;
};

// The dancer and the title, idling or dancing together.
//
// Template settings: "idle", "dance" (animation names), "clydeController", "titleController" (paths).
class DiscoPartyAnimationController final : public platform::scene::Component {
public:
    explicit DiscoPartyAnimationController(platform::scene::ComponentSettings& settings);
    void PlayIdleAnimation();
    void PlayDanceAnimation();
    const std::string& current() const { return _current; }

protected:
    void Awake() override;

private:
    void Play(const std::string& name);

    std::string _idle, _dance, _clydePath, _titlePath, _current;
    platform::scene::Ref<platform::skeleton::SkeletonGraphic> _clyde, _title;
};

// The hops of one roll: which view lights when, for how long, and which
// pulse is the last (the claim) and the one before it.
struct DiscoPartyRollStep {
    int viewIndex = 0;
    float time = 0;
    float fadeDelay = 0;
    bool isLast = false;
    bool isPreLast = false;
};
struct DiscoPartyRollSettings {
    float minDelay = 0.01f;
    float maxDelay = 0.01f;
    int loops = 1;
    float maxDelayMultiplier = 1;
    float maxDelayCurvePower = 1;
    float slotsDelayCurvePower = 1;
    int maxExtraLoops = 0;
};
// `available`: the view indexes unclaimed before the roll; `target`: the
// drawn view's index; `claimedAfter` and `slotsCount` of the board.
std::vector<DiscoPartyRollStep> BuildDiscoPartyRollSchedule(const std::vector<int>& available, int target,
                                                            int claimedAfter, int slotsCount,
                                                            const DiscoPartyRollSettings& settings);

// The board's window: the free spin, bought spins and their hopping light.
//
// Template settings: "closeButton", "slotViews" (paths), "timerText", "rollButton", "infoButton",
// "freeTextCg", "rollButtonCg", "timerCg", "rollButtonText", "eventEndedText", "particles",
// "finger", "rollButtonImage", "rollButtonGlow", "animationController" (paths); the roll
// settings "minDelay", "maxDelay", "loops", "maxDelayMultiplier", "maxDelayCurvePower",
// "slotsDelayCurvePower", "maxExtraLoops"; "clipPath" (the hop sound).
class DiscoPartyWindow final : public Core::WindowWithCloseButton<DiscoPartyWindowData> {
public:
    static constexpr const char* kDance = "DANCE";

    explicit DiscoPartyWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<DiscoPartyWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IDiscoPartyService> service) { _service = std::move(service); }

    void Setup(const DiscoPartyWindowData& data) override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    platform::ui::Button* rollButton() const { return _rollButton.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* rollButtonText() const { return _rollButtonText.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    const std::vector<platform::scene::Ref<DiscoPartySlotView>>& slotViews() const { return _slotViews; }
    DiscoPartyAnimationController* animationController() const { return _animationController.get(); }
    StarParticles* particles() const { return _particles.get(); }
    bool isRolling() const { return _isRolling; }
    bool isLocked() const { return _isLocked; }
    float freeTextOpacity() const;
    const DiscoPartyRollSettings& rollSettings() const { return _roll; }

protected:
    void Awake() override;

private:
    void OnRollPressed();
    void SetLabel(const std::string& text);
    void ShowPrice();
    void Lock(bool locked);
    void StartBreathe();
    void StopBreathe();
    void SetShine(bool on);
    void PlayFinger(bool on);
    void RebuildAvailable();
    static task::Task<void> Roll(platform::scene::Ref<DiscoPartyWindow> self, bool isPaidSpin);
    static task::Task<void> RollAnimation(platform::scene::Ref<DiscoPartyWindow> self, int slotId);
    static task::Task<void> Buy(platform::scene::Ref<DiscoPartyWindow> self, std::shared_ptr<IDiscoPartyService> service,
                                std::string source);
    static task::Task<void> EndFlow(platform::scene::Ref<DiscoPartyWindow> self);

    std::vector<std::string> _slotViewPaths;
    std::string _timerTextPath, _rollButtonPath, _infoButtonPath, _freeTextCgPath, _rollButtonCgPath, _timerCgPath,
        _rollButtonTextPath, _eventEndedTextPath, _particlesPath, _fingerPath, _rollButtonImagePath, _rollButtonGlowPath,
        _animationControllerPath, _clipPath;
    std::vector<platform::scene::Ref<DiscoPartySlotView>> _slotViews;
    platform::scene::Ref<platform::ui::Text> _timerText, _rollButtonText, _eventEndedText;
    platform::scene::Ref<platform::ui::Button> _rollButton, _infoButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _freeTextCg, _rollButtonCg, _timerCg;
    platform::scene::Ref<platform::ui::Image> _rollButtonImage, _rollButtonGlow;
    platform::scene::Ref<StarParticles> _particles;
    platform::scene::Node* _finger = nullptr;
    platform::scene::Ref<DiscoPartyAnimationController> _animationController;
    DiscoPartyRollSettings _roll;
    std::shared_ptr<IDiscoPartyService> _service;
    std::string _openSource = "unknown";
    std::vector<int> _available;
    bool _isRolling = false;
    bool _isBuying = false;
    bool _isLocked = false;
    bool _endStarted = false;
    // Set while the end flow waits for the press that rolls a held spin.
    std::optional<task::CompletionSource<void>> _pressAfterEnd;
    platform::tween::Sequence _breathe;
};

// Shown when every slot of the board is claimed.
//
// Template settings: "closeButton", "okButton".
class DiscoPartyCompletedWindow final : public Core::WindowWithCloseButton<DiscoPartyCompletedWindowData> {
public:
    explicit DiscoPartyCompletedWindow(platform::scene::ComponentSettings& settings);
    void Setup(const DiscoPartyCompletedWindowData& data) override;
    platform::ui::Button* okButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    std::string _okButtonPath;
    platform::scene::Ref<platform::ui::Button> _okButton;
    bool _closing = false;
};

// The tower's badge of a running board, with its countdown and a red dot
// while a spin waits to be rolled.
//
// Template settings: "button", "timerText", "redDot".
class DiscoPartyBadge final : public UI::BadgeView {
public:
    explicit DiscoPartyBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IDiscoPartyService> service) { _service = std::move(service); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    bool isRedDotShown() const;

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void UpdateRedDot();

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<IDiscoPartyService> _service;
};

bool RegisterDiscoPartyComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
