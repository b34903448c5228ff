/*
 * Runs the button that opens the collections window, and decides when it is seen. Construct
 * supplies the services and Awake finds the nodes; Setup then reads the remote gate, hooks up the
 * click and the red dot, and checks the player's level last. Below the required level the button
 * is hidden until a single subscription on the level shows it again.
 */
#include "progress/collections/ProgressCollectionsButton.h"

#include "progress/IPlayerProgressService.h"
#include "progress/collections/ProgressCollectionsRules.h"
#include "progress/collections/ProgressCollectionsWindowData.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Progress {

ProgressCollectionsButton::ProgressCollectionsButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void ProgressCollectionsButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the field's content (no content system); progress and its grants (they need the tables and the
    // window inputs); the tables (no resources folder).
    Construct(resolver.TryResolve<MergeField::IItemProgressServiceFacade>(), resolver.TryResolve<IPlayerProgressService>(),
              resolver.TryResolve<Data::IStaticDataService>(), resolver.Resolve<Core::IRemoteConfigService>());
}

void ProgressCollectionsButton::Construct(std::shared_ptr<MergeField::IItemProgressServiceFacade> itemProgress,
                                          std::shared_ptr<IPlayerProgressService> playerProgress,
                                          std::shared_ptr<Data::IStaticDataService> staticData,
                                          std::shared_ptr<Core::IRemoteConfigService> remoteConfig) {
    _itemProgress = std::move(itemProgress);
    _playerProgress = std::move(playerProgress);
    _staticData = std::move(staticData);
    _remoteConfig = std::move(remoteConfig);
}

void ProgressCollectionsButton::Awake() {
    InnerView::Awake();
    // An empty path means the button sits on this node. A path that leads nowhere leaves _button
    // null, and Setup then adds no click handler.
    platform::scene::Node* button = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    _redDot = _redDotPath.empty() ? nullptr : node().Find(_redDotPath);
}

void ProgressCollectionsButton::Setup() {
    InnerView::Setup();
    const ProgressCollectionsGate gate = ProgressCollectionsGate::Read(_remoteConfig.get());
    // Returning here leaves nothing subscribed, so no later level change can bring the button
    // back.
    if (!gate.isEnabled) {
        node().SetActive(false);
        return;
    }
    if (auto* button = _button.get()) {
        // There is no First() here, unlike the level wait below: the handler stays for as long as
        // the collector keeps it, so the window can be opened again and again.
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (windowService())
                    Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(ProgressCollectionsWindowData{}, "unknown"));
            })
            .AddTo(collector());
    }
    // The dot stays off until the rules report a reward, and for good if item progress or the
    // static tables are absent.
    if (_redDot) _redDot->SetActive(false);
    if (_itemProgress && _staticData && _redDot) {
        ProgressCollectionsRules::AnyRewardAvailableRx(
            ProgressCollectionsRules::BookStates(_staticData->progressCollectionsConfig(), *_itemProgress))
            .Subscribe([this](const bool& any) {
                if (_redDot) _redDot->SetActive(any);
            })
            .AddTo(collector());
    }
    // Checked after the click and the dot are set up, so both already work when the button appears
    // later. Without player progress the level cannot be judged, and the button is hidden.
    if (!_playerProgress) {
        platform::Log::Error("[ProgressCollectionsButton] no player progress; the button stays hidden");
        node().SetActive(false);
        return;
    }
    // The minimum itself is enough: with a minimum of 5, level 5 passes and level 4 waits.
    if (_playerProgress->playerLevelRx().Value() >= gate.minPlayerLevel) return;
    node().SetActive(false);
    // First() takes the first level at or above the minimum, so a jump from 4 to 6 counts too. It
    // fires once; a later drop in level would not hide the button.
    _playerProgress->playerLevelRx()
        .AsObservable()
        .First([min = gate.minPlayerLevel](const int& level) { return level >= min; })
        .Subscribe([this](const int&) { ShowAndRelayout(); })
        .AddTo(collector());
}

void ProgressCollectionsButton::ShowAndRelayout() {
    // Made active before the rebuild, so that the parent's layout is worked out with the button in
    // it. If there is no parent, or it has no RectTransform, the button is shown without a
    // rebuild.
    node().SetActive(true);
    platform::scene::Node* parent = node().parent();
    auto* rect = parent ? parent->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace Orchardy::Scripts::Progress
