/*
 * Turns requests from the toast service into views below this node and takes them away again. A
 * toast that allows several gets a new view tracked in a list; otherwise the view is looked up by
 * the toast's class and reused. Views are created asynchronously, so a pending entry per unique
 * class records what happens between the request and the finished view. Removal waits for the
 * view's fade-out before destroying its node.
 */
#include "ui/toasts/ToastsPresenterView.h"

#include "ui/factories/IInnerViewFactory.h"
#include "core/reporting/DebugExtension.h"
#include "ui/toasts/IToast.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/IToastView.h"
#include "ui/views/TypeNames.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/OperationCanceledException.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

namespace {

// Gives the dynamic class of the toast, so two different toast classes never share a unique view.
std::type_index ClassOf(const IToast& toast) {
    return std::type_index(typeid(toast));
}

// IToastView is not itself a Component, hence the cross-cast through the concrete view; a null
// view gives null.
platform::scene::Component* ComponentOf(IToastView* view) {
    return dynamic_cast<platform::scene::Component*>(view);
}


// Runs `wait`; false when it ended cancelled.
task::Task<bool> Uncancelled(task::Task<void> wait) {
    try {
        co_await wait;
    } catch (const task::OperationCanceledException&) {
        // Cancellation means the view was set up again or destroyed, so the callers must not
        // destroy it. Other exceptions pass through.
        co_return false;
    }
    co_return true;
}

} // namespace

void ToastsPresenterView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _innerViewFactory = resolver.Resolve<IInnerViewFactory>();
    if (!toastService()) {
        platform::Log::Warning("[Toast] {}: no toast service is bound; no toast will show", node().path());
        return;
    }
    toastService()->onShowToast().Subscribe([this](const auto& toast) { HandleShowToastRequest(toast); }).AddTo(collector());
    toastService()
        ->onRemoveToast()
        .Subscribe([this](const auto& toast) { HandleRemoveToastRequest(toast); })
        .AddTo(collector());
}

ToastsPresenterView::LiveView ToastsPresenterView::Track(IToastView* view) {
    return {view, platform::scene::Ref<platform::scene::Component>(ComponentOf(view))};
}

IToastView* ToastsPresenterView::uniqueView(std::type_index toastClass) const {
    auto it = _uniqueInstances.find(toastClass);
    return it == _uniqueInstances.end() ? nullptr : it->second.get();
}

void ToastsPresenterView::HandleShowToastRequest(const std::shared_ptr<IToast>& toast) {
    const std::type_index type = ClassOf(*toast);
    if (!toast->isAllowMultiple()) {
        if (IToastView* view = uniqueView(type)) {
            // Setting the view up again also cancels a fade-out that is still waiting, so the view
            // stays for the new toast.
            view->Setup(toast);
            view->Display();
            return;
        }
        // A view of this class is already being made. If A is requested and then B, only one view
        // is created and it shows B.
        auto pending = _pendingUnique.find(type);
        if (pending != _pendingUnique.end()) {
            pending->second = toast;
            return;
        }
        // Must be stored before CreateAndShow starts, which reads the toast to show from this
        // entry.
        _pendingUnique[type] = toast;
    }
    DebugExtension::ForgetWithReport(CreateAndShow(toast));
}

task::Task<IToastView*> ToastsPresenterView::CreateView(const IToast& toast) {
    const std::string name = TypeNames::FullName(ClassOf(toast));
    if (!_innerViewFactory) {
        platform::Log::Error("No toast view found for toast type {}", name);
        co_return nullptr;
    }
    platform::scene::Node* object = nullptr;
    std::string reason;
    try {
        object = co_await _innerViewFactory->CreateViewForType(toast.viewKey());
    } catch (const std::exception& e) {
        // A failed creation is treated like a missing view: the message is kept for the log below
        // and the caller gets null.
        reason = e.what();
    }
    if (!object) {
        platform::Log::Error("No toast view found for toast type {} {}", name, reason);
        co_return nullptr;
    }
    IToastView* view = nullptr;
    for (size_t i = 0; i < object->componentCount() && !view; ++i)
        view = dynamic_cast<IToastView*>(object->GetComponentAt(i));
    if (!view) {
        platform::Log::Error("Toast view for toast type {} does not implement IToastView", name);
        platform::scene::Object::Destroy(object);
    }
    co_return view;
}

task::Task<void> ToastsPresenterView::CreateAndShow(std::shared_ptr<IToast> toast) {
    const std::type_index type = ClassOf(*toast);
    const bool multiple = toast->isAllowMultiple();
    // The presenter may be destroyed during the wait, so no member may be touched until this
    // reference has been checked.
    platform::scene::Ref<ToastsPresenterView> self(this);
    IToastView* view = co_await CreateView(*toast);
    if (!self) {
        if (view) platform::scene::Object::Destroy(&view->toastNode());
        co_return;
    }
    if (!multiple) {
        // The latest request of the class is the one to show.
        toast = _pendingUnique[type];
        // Erased even when no view was made; otherwise later requests of the class would only
        // update the entry and never start another creation.
        _pendingUnique.erase(type);
    }
    if (!view) co_return;
    // Null means that a removal arrived during creation, so the new view is discarded unseen.
    if (!toast) {
        platform::scene::Object::Destroy(&view->toastNode());
        co_return;
    }
    if (multiple)
        _instances.push_back(Track(view));
    else
        _uniqueInstances[type] = Track(view);
    view->toastNode().SetParent(&node(), false);
    view->Setup(toast);
    view->Display();
}

void ToastsPresenterView::HandleRemoveToastRequest(const std::shared_ptr<IToast>& toast) {
    if (toast->isAllowMultiple()) {
        // Walks backwards so that an erase shifts only entries already visited. Entries whose
        // object has died are dropped on the way.
        for (size_t i = _instances.size(); i-- > 0;) {
            IToastView* view = _instances[i].get();
            if (view && view->model() != toast) continue;
            // Untracked before the fade starts, so a second removal request for the same toast
            // finds nothing to remove.
            _instances.erase(_instances.begin() + static_cast<std::ptrdiff_t>(i));
            if (view) DebugExtension::ForgetWithReport(RemoveMultiple(view));
        }
        return;
    }
    const std::type_index type = ClassOf(*toast);
    // A unique toast is matched by class alone; its model is not compared.
    if (IToastView* view = uniqueView(type)) {
        DebugExtension::ForgetWithReport(RemoveUnique(destroyCancellationToken(), type, view));
        return;
    }
    auto pending = _pendingUnique.find(type);
    // The entry stays, set to null, because the creation under way still looks it up. A new
    // request before it ends can fill it again.
    if (pending != _pendingUnique.end()) pending->second = nullptr;
}

task::Task<void> ToastsPresenterView::RemoveMultiple(IToastView* view) {
    platform::scene::Ref<platform::scene::Component> component(ComponentOf(view));
    const bool done = co_await Uncancelled(view->Remove());
    // The object may have been destroyed by someone else during the fade, which the reference
    // reveals.
    if (done && component) platform::scene::Object::Destroy(&component->node());
}

// Owned by the presenter: its toasts sit below it and go with it.
task::Task<void> ToastsPresenterView::RemoveUnique(task::Lifetime, std::type_index toastClass, IToastView* view) {
    platform::scene::Ref<platform::scene::Component> component(ComponentOf(view));
    const bool done = co_await Uncancelled(view->Remove());
    if (!done) co_return;
    if (component) platform::scene::Object::Destroy(&component->node());
    // Erases the entry only while it still holds this view, so a newer view of the class stays
    // tracked.
    if (uniqueView(toastClass) == view) _uniqueInstances.erase(toastClass);
}

} // namespace Orchardy::Scripts::Core
