/*
 * Shows the player's level and a bar of the experience gathered towards the next one, and reacts
 * when flying experience lands. Construct stores progress and static data, Awake finds the
 * optional controls, and Setup subscribes to two progress values. Level changes write the number;
 * experience changes go to ShowLevelXp, which divides by the need read from the level table.
 * PlayOnCollectAnimation works apart from these subscriptions and uses just the controls from
 * Awake.
 */
#include "ui/hud/XpView.h"

#include "data/static_data/IStaticDataService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/tables/LevelConfigRepository.h"
#include "progress/windows/LevelProgressWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::UI {

namespace {

// Gives null without logging, since these controls are optional; the code using them tests for
// null.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

XpView::XpView(platform::scene::ComponentSettings& settings)
    : _anchorPath(settings.GetString("animationAnchor", "")),
      _levelTextPath(settings.GetString("playerLvlText", "")),
      _barPath(settings.GetString("xpProgressBar", "")),
      _buttonPath(settings.GetString("button", "")),
      _vfxPath(settings.GetString("onCollectVfx", "")) {}

void XpView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs); the tables (no resources
    // folder).
    Construct(resolver.TryResolve<Progress::IPlayerProgressService>(), resolver.TryResolve<Data::IStaticDataService>());
}

void XpView::Construct(std::shared_ptr<Progress::IPlayerProgressService> progress,
                       std::shared_ptr<Data::IStaticDataService> staticData) {
    _progress = std::move(progress);
    _staticData = std::move(staticData);
}

void XpView::Awake() {
    platform::scene::Node* anchor = _anchorPath.empty() ? nullptr : node().Find(_anchorPath);
    // The own node stands in for a missing anchor, so animationAnchor() is not null once Awake has
    // run.
    _animationAnchor = anchor ? anchor : &node();
    _playerLvlText = ComponentAt<platform::ui::Text>(node(), _levelTextPath);
    _xpProgressBar = ComponentAt<platform::ui::Image>(node(), _barPath);
    _button = ComponentAt<platform::ui::Button>(node(), _buttonPath);
    _onCollectVfx = ComponentAt<platform::particles::ParticleSystem>(node(), _vfxPath);
}

void XpView::Setup() {
    InnerView::Setup();
    // ShowLevelXp uses both services unchecked, so it is subscribed only when both are there; the
    // early return leaves the button unbound too.
    if (!_progress || !_staticData) {
        platform::Log::Error("[XpView] {}: player progress or static data is not bound", node().path());
        return;
    }
    _progress->playerLevelRx().Subscribe([this](const int& level) {
        if (_playerLvlText) _playerLvlText->setText(std::to_string(level));
    }).AddTo(collector());
    _progress->playerLevelXpProgressRx().Subscribe([this](const int& xp) { ShowLevelXp(xp); }).AddTo(collector());
    if (!_button) return;
    _button->OnClickAsObservable().Subscribe([this](const rx::Unit&) {
        PlaySound("CloseClickClip");
        if (!windowService()) return;
        Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(Progress::LevelProgressWindowData{}, "unknown"));
    }).AddTo(collector());
}

// With level 3, 50 experience and a need of 200 in row 4, the bar is filled to 50 / 200 = 0.25.
void XpView::ShowLevelXp(int xp) {
    const auto& levels = _staticData->levelConfig().levels();
    // The row after the current level holds the experience that level needs.
    const int next = _progress->playerLevelRx().Value() + 1;
    // With 10 rows, level 8 reads row 9, while level 9 asks for row 10 and leaves the bar as it
    // was. The size is cast to int so that the comparison stays signed.
    if (next < 0 || next >= static_cast<int>(levels.size())) {
        platform::Log::Error("Player level {} is out of bounds for levels list.", next);
        return;
    }
    if (!_xpProgressBar) return;
    // Converted to float because integer division would give 0 for 50 / 200.
    const float need = static_cast<float>(levels[static_cast<size_t>(next)].xpPerLvl);
    _xpProgressBar->setFillAmount(static_cast<float>(xp) / need);
}

void XpView::PlayOnCollectAnimation() {
    // Arrivals during a punch are skipped, effect included, so a burst of them doesn't stack scale
    // tweens on the text.
    if (_punchTween.IsActive()) return;
    if (_onCollectVfx) _onCollectVfx->Play();
    if (!_playerLvlText) return;
    _punchTween = platform::tween::DOPunchScale(&_playerLvlText->node(), {0.5f, 0.5f, 0.5f}, 0.2f, 1, 1);
}

} // namespace Orchardy::Scripts::UI
