/*
 * One window serves four states of the traveler event: coming soon, started, completed and ended.
 * Construct stores the services, Awake finds the parts named in the settings, and Setup uses the
 * requested kind to choose the visible root, the texts and either a timer or a still items bar.
 * The OK button closes the window, and for a started event it also asks the directory to open the
 * event's overlay. Parts that are not configured or not found stay null and are skipped.
 */
#include "events/mini_merge/traveler/hud/MiniMergeTravelerEventWindow.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"

#include "core/time/TimeConverter.h"
#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using Kind = MiniMergeTravelerEventWindowKind;

// Each text comes as a pair, a localization key and a plain fallback, so a template may set
// either. Paths default to empty, which leaves the matching part out.
MiniMergeTravelerEventWindow::MiniMergeTravelerEventWindow(platform::scene::ComponentSettings& s)
    : WindowWithCloseButton(s),
      _comingSoonCaption(s.GetString("comingSoonCaption", "Event starts in:")),
      _startedCaption(s.GetString("startedCaption", "Event ends in:")),
      _startedButtonText(s.GetString("startedButtonText", "Great")),
      _endButtonText(s.GetString("endButtonText", "Ok")),
      _comingSoonCaptionKey(s.GetString("comingSoonCaptionKey", "")),
      _startedCaptionKey(s.GetString("startedCaptionKey", "")),
      _startedButtonKey(s.GetString("startedButtonKey", "")),
      _endButtonKey(s.GetString("endButtonKey", "")),
      _startedPath(s.GetString("startedRoot", "")),
      _completedPath(s.GetString("completedRoot", "")),
      _endedPath(s.GetString("endedRoot", "")),
      _timerViewPath(s.GetString("timerView", "")),
      _timerCaptionPath(s.GetString("timerCaption", "")),
      _okButtonPath(s.GetString("okButton", "")),
      _okButtonLabelPath(s.GetString("okButtonLabel", "")),
      _itemsBarRootPath(s.GetString("itemsBarRoot", "")),
      _itemsBarTemplate(s.GetString("itemsBarTemplate", "events/mini_merge/traveler/MiniMergeTravelerItemsBarStill")) {}

void MiniMergeTravelerEventWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Opened over a board, the still bar draws the board's own item pictures.
    // Optional here: scene services (bound only by the scene that holds them); the window side (a container without
    // window inputs).
    _boardSprites = resolver.TryResolve<platform::render::ISpriteSource>();
    // The event and the directory are requested with Resolve, unlike the optional registry and
    // sprite source. `_boardSprites` is a member so that the raw sprite pointer passed on here
    // stays valid for as long as the window holds it.
    Construct(resolver.Resolve<MiniMergeTravelerEvent>(), resolver.Resolve<MiniMergeEventDirectory>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>(), _boardSprites.get());
}

// `sprites` is not owned. A caller using this overload directly has to keep the source alive while
// the window may still hand it to the items bar.
void MiniMergeTravelerEventWindow::Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent,
                                             std::shared_ptr<MiniMergeEventDirectory> directory,
                                             std::shared_ptr<const platform::scene::TemplateRegistry> templates,
                                             const platform::render::ISpriteSource* sprites) {
    _travelerEvent = std::move(travelerEvent);
    _directory = std::move(directory);
    _templates = std::move(templates);
    _sprites = sprites;
}

void MiniMergeTravelerEventWindow::Awake() {
    WindowWithCloseButton::Awake();
    // An empty path yields null instead of a search, and Setup checks each root for null before
    // switching it.
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _startedRoot = find(_startedPath);
    _completedRoot = find(_completedPath);
    _endedRoot = find(_endedPath);
    _itemsBarRoot = find(_itemsBarRootPath);
    if (!_timerViewPath.empty()) _timerView = platform::scene::FindComponentAt<Core::TimerView>(node(), _timerViewPath);
    if (!_timerCaptionPath.empty()) _timerCaption = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerCaptionPath);
    if (!_okButtonPath.empty()) _okButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
    if (!_okButtonLabelPath.empty()) _okButtonLabel = platform::scene::FindComponentAt<platform::ui::Text>(node(), _okButtonLabelPath);
}

void MiniMergeTravelerEventWindow::Setup(const MiniMergeTravelerEventWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _kind = data.kind;
    // ComingSoon and Started share one root and differ in caption, timer and button text;
    // Completed and Ended have a root each.
    const bool timed = _kind == Kind::ComingSoon || _kind == Kind::Started;
    if (_startedRoot) _startedRoot->SetActive(timed);
    if (_completedRoot) _completedRoot->SetActive(_kind == Kind::Completed);
    if (_endedRoot) _endedRoot->SetActive(_kind == Kind::Ended);
    // The words in the player's language, the template's own where the table has none.
    using Core::LocalizationUtils;
    // Only Started has its own button text. With the default settings and no translation it reads
    // "Great", while the other three kinds read "Ok".
    if (auto* label = _okButtonLabel.get())
        label->setText(_kind == Kind::Started ? LocalizationUtils::GetLocalizedStringOr(_startedButtonKey, _startedButtonText)
                                              : LocalizationUtils::GetLocalizedStringOr(_endButtonKey, _endButtonText));

    if (timed) {
        if (auto* caption = _timerCaption.get())
            caption->setText(_kind == Kind::Started ? LocalizationUtils::GetLocalizedStringOr(_startedCaptionKey, _startedCaption)
                                                    : LocalizationUtils::GetLocalizedStringOr(_comingSoonCaptionKey, _comingSoonCaption));
        // Without an event the timer view is left as the template has it, though the caption above
        // is still set.
        if (auto* timer = _timerView.get(); timer && _travelerEvent) {
            timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
            // Started follows the event's own timer; ComingSoon follows the separate timer that
            // leads up to it.
            timer->Setup(_kind == Kind::Started ? _travelerEvent->timer() : _travelerEvent->comingSoonTimer());
        }
        // The bar belongs to the two finished states, so it is hidden here in case the template or
        // an earlier Setup left it on.
        if (_itemsBarRoot) _itemsBarRoot->SetActive(false);
    } else if (_itemsBarRoot) {
        // The bar needs a primary chain to show. Without a key item for it the whole bar root is
        // hidden and nothing is instantiated.
        const bool hasChain = _travelerEvent && _travelerEvent->primaryChainKeyItemId().has_value();
        _itemsBarRoot->SetActive(hasChain);
        // The bar is created on first need and reused by later Setup calls, which would otherwise
        // stack copies under the root.
        if (hasChain && !_itemsBar && _templates)
            if (platform::scene::Node* bar = _templates->Instantiate(_itemsBarTemplate, *_itemsBarRoot))
                _itemsBar = bar->GetComponent<MiniMergeTravelerItemsBar>();
        if (auto* bar = _itemsBar.get(); bar && hasChain) {
            // Construct goes before Setup so the bar has its templates and sprites when it
            // receives the event. The sprite source may be null here, when the window was not
            // opened over a board.
            bar->Construct(_templates.get(), _sprites);
            bar->Setup(_travelerEvent);
        }
    }

    // First() ends the subscription after one click, so a quick second press cannot close the
    // window or queue the overlay again. The collector holds the subscription until then.
    if (auto* ok = _okButton.get())
        ok->OnClickAsObservable().First().Subscribe([this](const rx::Unit&) { HandleOkClick(); }).AddTo(collector());
}

// Closing is started but not waited for, so the overlay request below is made without knowing that
// the window has finished closing. Failures of the close go to the report helper.
void MiniMergeTravelerEventWindow::HandleOkClick() {
    PlaySound("ClickClip");
    Core::DebugExtension::ForgetWithReport(CloseWindow());
    // Activation is read at the click, not at Setup, because the event's state can change while
    // the window is open. Other kinds just close.
    if (_kind == Kind::Started && _travelerEvent && _travelerEvent->isActivated() && _directory) _directory->OpenOverlayEnqueue(GO_OPEN_SOURCE);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
