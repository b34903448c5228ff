/*
 * Binds one scene node to the daily quests service: two reactive flags from the service drive the
 * node's visibility and its red dot, and a click asks the service to open the window. Awake()
 * finds the child nodes and Construct() stores the service; Setup() uses both, so it has to come
 * last. The subscriptions go into the view's collector.
 */
#include "quests/daily/views/DailyQuestsButton.h"

#include "quests/daily/IDailyQuestsService.h"

#include "ui/rewards/DragSafeButton.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Quests {

DailyQuestsButton::DailyQuestsButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void DailyQuestsButton::Awake() {
    InnerView::Awake();
    // A lookup that finds nothing leaves _button empty, and Setup() then skips the click handling.
    _button = _buttonPath.empty() ? node().GetComponent<UI::DragSafeButton>()
                                  : platform::scene::FindComponentAt<UI::DragSafeButton>(node(), _buttonPath);
    _redDot = _redDotPath.empty() ? nullptr : node().Find(_redDotPath);
}

void DailyQuestsButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<IDailyQuestsService>());
}

bool DailyQuestsButton::isRedDotShown() const { return _redDot && _redDot->activeSelf(); }

void DailyQuestsButton::Setup() {
    InnerView::Setup();
    if (_redDot) _redDot->SetActive(false);
    // Returning here means no subscription is made, so nothing in this class turns the node on
    // again until another Setup().
    if (!_dailyQuestsService) {
        platform::Log::Error("[DailyQuestsButton] no daily quests service; the button stays hidden");
        node().SetActive(false);
        return;
    }
    if (_button) {
        _button->Setup();
        _button->onValidClickRx()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                _dailyQuestsService->ShowDailyQuestsWindow();
            })
            .AddTo(collector());
    }
    _dailyQuestsService->isDailyQuestsActive()
        .Subscribe([this](const bool& active) {
            node().SetActive(active);
            // Showing or hiding the node changes what the parent has to arrange, so its layout is
            // rebuilt right after the switch. A parent without a RectTransform is left alone.
            if (platform::scene::Node* parent = node().parent())
                if (auto* rect = parent->GetComponent<platform::ui::RectTransform>())
                    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        })
        .AddTo(collector());
    _dailyQuestsService->isRedDotActive()
        .Subscribe([this](const bool& shown) {
            if (_redDot) _redDot->SetActive(shown);
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Quests
