/*
 * Shows the tower badge while the quest is active and opens the quest window on a tap. Construct
 * has to supply the service before SetupBadge subscribes to it, and the subscriptions live in the
 * base view's collector.
 */
#include "quests/familiar/views/FamiliarQuestBadge.h"

#include "quests/familiar/IFamiliarQuestService.h"

#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace Orchardy::Scripts::Quests {

FamiliarQuestBadge::FamiliarQuestBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")) {}

void FamiliarQuestBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

void FamiliarQuestBadge::FindParts() {
    // Searches only while the reference is empty, so Awake does not repeat a search that
    // SetupBadge has already completed, and a button not found earlier gets another try.
    if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
}

void FamiliarQuestBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IFamiliarQuestService>());
}

void FamiliarQuestBadge::SetupBadge() {
    if (!_familiarQuestService) throw std::logic_error("FamiliarQuestBadge: no familiar quest");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    // With false the window opens without playing a stage change.
                    Core::DebugExtension::ForgetWithReport(_familiarQuestService->OpenFamiliarQuestWindow(false));
                },
                "click"))
            .AddTo(collector());
    // Subscribing delivers the current value at once, so a badge set up while no quest runs is
    // hidden right here.
    _familiarQuestService->isFamiliarQuestsActive()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool active) { node().SetActive(active); }, "state"))
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Quests
