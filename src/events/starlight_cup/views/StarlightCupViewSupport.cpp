/*
 * Helpers shared by the cup's views: reading balloons and sprites, parsing path lists, and binding
 * the timer and red dot to the screen. The binding functions return a Disposable that stands for
 * the subscription, so the caller decides how long updates run. Their handlers hold labels and
 * nodes through Refs and test them on each update, since a view can go away before its
 * subscription does.
 */
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"

#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "data/static_data/IStaticDataService.h"
#include "ui/badges/BadgeView.h"
#include "core/reporting/DebugExtension.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::StarlightCup {

BalloonsSource BalloonsOf(std::shared_ptr<Data::IStaticDataService> staticData) {
    if (!staticData) return {};
    // The source captures the service's shared pointer and so keeps it alive. The load state is
    // asked on each call, which lets a source made early begin to answer once loading ends.
    return [staticData]() -> const std::map<std::string, std::string>* {
        if (staticData->loadingState().Value() != Core::ELoadingState::Loaded) return nullptr;
        // Points into the service's own config rather than to a copy, so the caller does not own
        // the map.
        return &staticData->starlightCupConfig().config().balloons;
    };
}

const platform::render::Sprite* FindUiSprite(const platform::scene::Node& node, const std::string& name) {
    // An empty name is how the sprite getters say that a place has no picture.
    if (name.empty()) return nullptr;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

// An absent key gives an empty list without a problem being noted; a value of the wrong kind is
// reported.
std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw) return paths;
    if (!raw->is_array()) {
        settings.AddProblem(key, "expected an array of node paths");
        return paths;
    }
    for (const auto& path : *raw) {
        if (!path.is_string()) {
            settings.AddProblem(key, "expected an array of node paths");
            // One entry that isn't a string discards the paths already read: ["a", 5, "b"] gives
            // an empty list, not a row with a gap that would shift the later slots.
            return {};
        }
        paths.push_back(path.get<std::string>());
    }
    return paths;
}

rx::Disposable ShowTimeLeft(std::shared_ptr<IStarlightCupSpecialEvent> cup, platform::ui::Text* label) {
    Core::ITimer* timer = cup ? cup->timer() : nullptr;
    // Without a timer or a label there is nothing to follow, and the caller gets an empty
    // Disposable.
    if (!timer || !label) return rx::Disposable();
    return timer->leftTimeRx().AsObservable().Subscribe(
        [cup, text = platform::scene::Ref<platform::ui::Text>(label)](const Core::TimeSpan& left) {
            if (text && cup->isEventActiveRx().Value()) text->setText(Core::TimeConverter::ToCountdown(left));
        });
}

// Unlike ShowTimeLeft, this subscribes even without a label, and the handler then does nothing. It
// runs through the badge's Guard under the name "timer".
rx::Disposable ShowShortTimeLeft(UI::BadgeView& badge, std::shared_ptr<IStarlightCupSpecialEvent> cup, platform::ui::Text* label) {
    Core::ITimer* timer = cup ? cup->timer() : nullptr;
    if (!timer) return rx::Disposable();
    return timer->leftTimeRx().AsObservable().Subscribe(badge.Guard<Core::TimeSpan>(
        [cup, text = platform::scene::Ref<platform::ui::Text>(label)](const Core::TimeSpan& left) {
            // An ended run leaves its last text standing.
            if (text && cup->isEventActiveRx().Value()) text->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

// The cup is used only to subscribe and is not captured, so unlike the timer handlers this one
// does not keep it alive.
rx::Disposable FollowRedDot(UI::BadgeView& badge, const IStarlightCupSpecialEvent& cup, platform::scene::Node* dot) {
    return cup.isRedDotActiveRx().AsObservable().Subscribe(badge.Guard<bool>(
        [node = platform::scene::Ref<platform::scene::Node>(dot)](bool on) {
            if (node) node->SetActive(on);
        },
        "red dot"));
}

// Popup and broker are independent: without a popup the message is still published, and without a
// broker the rules still open. The panel's task is not awaited.
void OpenRules(StarlightInfoPopup* popup, const char* windowName, rx::MessageBroker* broker) {
    if (popup) Core::DebugExtension::ForgetWithReport(popup->ShowInfoPanel());
    if (broker)
        broker->Publish(
            Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage("StarlightCupSpecialEvent", windowName, "button_click"));
}

// Only the three paid places have a label; another place, such as 0 for a lane without a track,
// gives an empty text.
std::string GetTrophyTextBy(int place) {
    switch (place) {
    case 1: return "1st\nPlace";
    case 2: return "2nd\nPlace";
    case 3: return "3rd\nPlace";
    default: return {};
    }
}

} // namespace Orchardy::Scripts::Events::StarlightCup
