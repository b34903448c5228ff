/*
 * Turns each message from the hint service into a pooled view placed on the canvas panel. Show
 * converts the world position to panel coordinates, fills and places the view, waits for its
 * appear animation, then makes it current and starts its lifetime timer. Remove plays the view
 * out, either when the timer fires or when a newer view takes over. Several Show calls can overlap
 * while their animations run, and the collector tells them whether the panel has been torn down.
 */
#include "merge_screen/hints/HintMessagePanel.h"

#include "merge_screen/hints/HintMessageView.h"
#include "merge_screen/hints/HintMessageViewPool.h"
#include "orders/hints/IHintMessageService.h"

#include "platform/rx/Timers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/task/Lifetime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/view/Camera.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

using platform::Vector2;
using platform::Vector3;

namespace {

struct WorldSpan {
    float xMin;
    float xMax;
};

// Taking the minimum and maximum over all four corners keeps the span right for a rotated or
// mirrored rect.
WorldSpan SpanOf(const platform::ui::RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    WorldSpan span{corners[0].x, corners[0].x};
    for (const Vector3& c : corners) {
        span.xMin = std::min(span.xMin, c.x);
        span.xMax = std::max(span.xMax, c.x);
    }
    return span;
}

} // namespace

HintMessagePanel::HintMessagePanel(platform::scene::ComponentSettings& settings)
    : _messageLifetimeSec(settings.GetFloat("messageLifetimeSec", kDefaultLifetimeSec)) {}

void HintMessagePanel::Construct(std::shared_ptr<Orders::IHintMessageService> hintService,
                                 std::shared_ptr<HintMessageViewPool> pool) {
    _hintService = std::move(hintService);
    _hintMessageViewFactory = std::move(pool);
    if (_started) Start();
}

// Runs from the engine and again from Construct when the collaborators arrive late, so either
// order works. The _subscribed flag keeps a repeated run from showing each message twice.
void HintMessagePanel::Start() {
    _started = true;
    _rectTransform = node().GetComponent<platform::ui::RectTransform>();
    if (!_hintService || !_hintMessageViewFactory || _subscribed) return;
    _subscribed = true;
    _hintService->onHintMessage()
        .Subscribe([this](const Orders::HintMessageData& data) { task::Forget(Show(data)); })
        .AddTo(collector);
}

task::Task<void> HintMessagePanel::Show(Orders::HintMessageData data) {
    // The lambda captures nothing: its arguments are copied into the coroutine frame and survive
    // each wait, whereas captures would die with the temporary closure once Show returns.
    return [](HintMessagePanel* self, task::Lifetime life, Orders::HintMessageData message) -> task::Task<void> {
        platform::ui::RectTransform* panelRect = self->_rectTransform;
        if (!panelRect) co_return;
        platform::ui::Canvas* canvas = self->node().GetComponentInParent<platform::ui::Canvas>(true);
        platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        const platform::render::OrthographicCamera* canvasCamera = root ? root->worldCamera() : nullptr;
        // The message's world point is seen through the canvas's camera, or
        // through the world's main camera under an overlay canvas.
        const platform::render::OrthographicCamera* worldCamera = canvasCamera;
        if (!worldCamera)
            if (platform::view::Camera* main = platform::view::Camera::main(self->node().world())) worldCamera = &main->camera();
        const Vector2 screen = worldCamera ? worldCamera->WorldToScreenPoint({message.position.x, message.position.y})
                                           : Vector2{message.position.x, message.position.y};
        Vector2 local;
        // This takes canvasCamera, not worldCamera: under an overlay canvas it stays null even
        // when the main camera produced the screen point.
        if (!platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panelRect, screen, canvasCamera, local))
            co_return;
        message.position = {local.x, local.y, 0};

        HintMessageView* view = self->_hintMessageViewFactory->Spawn();
        if (!view) co_return;
        try {
            view->Setup(message);
        } catch (const std::out_of_range&) {
            // A kind the view has no colours for: not shown, and the view goes back.
            self->_hintMessageViewFactory->Despawn(view);
            throw;
        }
        if (platform::ui::RectTransform* viewRect = view->rect()) {
            // The local point is measured from the panel's pivot, so both anchors go there to make
            // it usable as the anchored position.
            viewRect->setAnchorMin(panelRect->pivot());
            viewRect->setAnchorMax(panelRect->pivot());
            viewRect->setAnchoredPosition(local);
            // The layout is rebuilt now because the spans below need the view's final size for
            // this message.
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*viewRect);
            const WorldSpan p = SpanOf(*panelRect);
            const WorldSpan v = SpanOf(*viewRect);
            float shift = 0;
            // For a panel from -5 to 5, a view from -6 to -2 gets a shift of 1, and one from 3 to
            // 7 gets -2. A view too wide on both sides is aligned to the left edge.
            if (p.xMin > v.xMin) shift = p.xMin - v.xMin;
            else if (p.xMax < v.xMax) shift = p.xMax - v.xMax;
            const float scale = self->node().lossyScale().x;
            // The shift is in world units and is divided by the panel's scale: 1 at a scale of
            // 0.01 becomes 100.
            if (shift != 0 && scale != 0) view->OffsetX(shift / scale);
        }

        co_await view->PlayAppearAnimation(life.token());
        if (self->collector.IsDisposed()) co_return;
        if (HintMessageView* previous = self->_currentView) task::Forget(self->Remove(previous));
        self->_currentView = view;
        // A negative override means the panel's own lifetime; zero counts as a real override.
        const float lifetime = message.overrideLifetimeSec >= 0 ? message.overrideLifetimeSec : self->_messageLifetimeSec;
        // Setting the new timer drops the previous view's timer, and the check skips a view that
        // is no longer current.
        self->_onHintMessageSub.Set(rx::Timer(lifetime).Subscribe([self, view](const int64_t&) {
            if (self->_currentView == view) task::Forget(self->Remove(view));
        }));
    }(this, destroyCancellationToken(), std::move(data));
}

task::Task<void> HintMessagePanel::Remove(HintMessageView* view) {
    // Cleared before the animation starts, so neither the timer nor a newer message removes the
    // same view again while it plays out.
    if (_currentView == view) _currentView = nullptr;
    return [](HintMessagePanel* self, task::Lifetime life, HintMessageView* removed) -> task::Task<void> {
        co_await removed->PlayDisappearAnimation(life.token());
        if (!self->collector.IsDisposed()) removed->Dispose();
    }(this, destroyCancellationToken(), view);
}

bool ConnectHintMessagePanel(platform::scene::Node& root, std::shared_ptr<Orders::IHintMessageService> hintService,
                             const platform::scene::TemplateRegistry& templates, const std::string& viewTemplateKey,
                             int poolSize) {
    // The search includes inactive nodes, so a panel that starts hidden is connected too.
    HintMessagePanel* panel = root.GetComponentInChildren<HintMessagePanel>(true);
    if (!panel) return false;
    panel->Construct(std::move(hintService),
                     std::make_shared<HintMessageViewPool>(templates, viewTemplateKey, panel->node(), poolSize));
    return true;
}

void RegisterHintMessageComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<HintMessagePanel>("HintMessagePanel");
    registry.Register<HintMessageView>("HintMessageView");
}

} // namespace Orchardy::Scripts::MergeScreen
