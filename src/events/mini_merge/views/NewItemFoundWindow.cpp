/*
 * Fills the window from one item, then runs its reveal and its two-stage continue button. Node
 * paths read in the constructor become component references in Awake, and a part that isn't found
 * is skipped by the later steps. Setup writes the icon and title and arms the button, OnSetupDone
 * hides the groups and fades in the background, and OnShowed builds the timed sequence for the
 * rest. That sequence is also the state OnContinue consults: while it plays, a press finishes it,
 * and otherwise a press closes the window.
 */
#include "events/mini_merge/views/NewItemFoundWindow.h"

#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/ContinueButtonGate.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

namespace tw = platform::tween;
using tw::Ease;

// Indexed by the Group enum: the order here must stay item, header, sub-header, background, or the
// fades would drive the wrong nodes.
constexpr const char* kGroupSettings[] = {"itemCanvasGroup", "headerCanvasGroup", "subHeaderCanvasGroup", "backgroundCanvasGroup"};

// Null when the node has no UI system, that system has no sprite source, or the name is empty.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() && !name.empty() ? ui->sprites()->FindSprite(name) : nullptr;
}

} // namespace

NewItemFoundWindow::NewItemFoundWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _iconPath(settings.GetString("itemIcon", "")),
      _titlePath(settings.GetString("itemTitle", "")),
      _continueButtonPath(settings.GetString("continueButton", "")),
      _confettiPath(settings.GetString("confettiParticleSystem", "")) {
    for (size_t i = 0; i < _groupPaths.size(); ++i) _groupPaths[i] = settings.GetString(kGroupSettings[i], "");
}

NewItemFoundWindow::~NewItemFoundWindow() = default;

void NewItemFoundWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    _itemIcon = FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _itemTitle = FindComponentAt<platform::ui::Text>(node(), _titlePath);
    _continueButton = FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    for (size_t i = 0; i < _groups.size(); ++i) _groups[i] = FindComponentAt<platform::ui::CanvasGroup>(node(), _groupPaths[i]);
    _confettiParticleSystem = FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
}

void NewItemFoundWindow::OnDestroy() {
    // Both are stopped before the base teardown; the delay's callback holds a raw `this` and must
    // not fire afterwards.
    if (_showSequence) _showSequence.Kill();
    if (_continueDelay) _continueDelay.Kill();
    Window::OnDestroy();
}

// A name without a translation falls back to the descriptor's id, and the level word to "Lv.".
// With the name "Apple", level 3 and that fallback, the result is "Apple (Lv. 3)".
std::string NewItemFoundWindow::FormatTitle(const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig& item) {
    const auto& descriptor = item.descriptor;
    return fmt::format(kTitleFormat, Core::LocalizationUtils::GetLocalizedStringOr(descriptor.localizationKey, descriptor.id),
                       Core::LocalizationUtils::GetLocalizedStringOr("id_level_short", "Lv."), descriptor.lvl);
}

void NewItemFoundWindow::Setup(const NewItemFoundWindowData& data) {
    Window::Setup(data);
    const auto& item = data.itemConfig;
    if (auto* icon = _itemIcon.get()) {
        const platform::render::Sprite* sprite = FindSprite(node(), item.sprite);
        icon->setSprite(sprite);
        // The scale is derived from the sprite just looked up, so it has to be recomputed whenever
        // the item changes.
        icon->node().setLocalScale(item.EvaluateContentDerivedScaleForUi(sprite));
    }
    if (auto* title = _itemTitle.get()) title->setText(FormatTitle(item));

    // A repeated setup drops the earlier arming first, so one press can't reach OnContinue through
    // two of them. This precedes the button check, so it happens even when there is no button.
    if (_continueDelay) _continueDelay.Kill();
    platform::ui::Button* button = _continueButton.get();
    if (!button) {
        platform::Log::Error("[NewItemFoundWindow] no continue button; the window closes only from outside");
        return;
    }
    // OnContinue turns the button off when it closes the window, so each setup turns it on again.
    button->setInteractable(true);
    _continueDelay = Core::ArmContinueButton(node(), _continueButton, kContinueDelaySeconds, kContinueThrottleSeconds, collector(),
                                             [this] { OnContinue(); });
}

task::Task<void> NewItemFoundWindow::OnSetupDone() {
    co_await Window::OnSetupDone();
    // All four groups start transparent, but only the background is faded in here; the other three
    // wait for OnShowed. Without a background the task ends at once instead of after 0.3 seconds.
    for (auto& group : _groups)
        if (auto* g = group.get()) g->alpha = 0;
    platform::ui::CanvasGroup* background = _groups[kBackground].get();
    if (!background) co_return;
    tw::Tween fade = tw::DOFade(background, 1, 0.3f).SetEase(Ease::Linear).SetLink(&node());
    co_await tw::AsTask(fade);
}

void NewItemFoundWindow::OnShowed() {
    Window::OnShowed();
    if (auto* confetti = _confettiParticleSystem.get()) confetti->Play();
    PlaySound("VitrageFullClip");
    platform::ui::CanvasGroup* item = _groups[kItem].get();
    platform::ui::CanvasGroup* header = _groups[kHeader].get();
    platform::ui::CanvasGroup* subHeader = _groups[kSubHeader].get();

    if (_showSequence) _showSequence.Kill();
    // Times are seconds from the start of the sequence. The item fades during 0 to 0.35 while its
    // punch lasts until 1; the header fades from 0.6 to 0.95 with a punch until 1.1; the
    // sub-header runs from 1.1 to 1.4. With all parts present, a press counts as hurrying the
    // reveal until 1.4.
    _showSequence = tw::Sequence::Create();
    if (item) {
        _showSequence.Insert(0, tw::DOFade(item, 1, 0.35f).SetEase(Ease::Linear));
        _showSequence.Insert(0, tw::DOPunchScale(&item->node(), {1.5f, 1.5f, 1.5f}, 1, 3, 0.2f).SetEase(Ease::InQuad));
    }
    if (header) {
        _showSequence.Insert(0.6f, tw::DOFade(header, 1, 0.35f).SetEase(Ease::Linear));
        _showSequence.Insert(0.6f, tw::DOPunchScale(&header->node(), {0.4f, 0.4f, 0.4f}, 0.5f, 3, 0.2f).SetEase(Ease::InQuad));
    }
    // The sub-header follows everything above, the item's punch included.
    if (subHeader) _showSequence.Insert(1.1f, tw::DOFade(subHeader, 1, 0.3f).SetEase(Ease::Linear));
    _showSequence.SetLink(&node());
}

void NewItemFoundWindow::OnContinue() {
    // Completing the sequence puts the parts in their final state and ends playback, so the next
    // press passes this check and closes.
    if (isShowPlaying()) {
        _showSequence.Complete();
        return;
    }
    PlaySound("CloseClickClip");
    // Disabled before the close starts, so further presses during it can't start a second one. The
    // close runs detached, since this callback can't await it.
    if (auto* button = _continueButton.get()) button->setInteractable(false);
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
