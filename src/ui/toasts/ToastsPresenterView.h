#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core {

class IInnerViewFactory;
class IToast;
class IToastView;

// Shows the toasts the toast service is asked for, as children of its node,
// each from the inner view registered for the toast's model class.
// Toasts that allow several get a view each; the others share one view per
// class, also while that view is still being made: requests arriving
// meanwhile only replace the toast it will show.
class ToastsPresenterView : public InnerView<> {
public:
    ToastsPresenterView() = default;
    explicit ToastsPresenterView(platform::scene::ComponentSettings&) {}

    void Construct(di::Resolver& resolver) override;

    // For tests and the debug console: the live views.
    size_t multipleCount() const { return _instances.size(); }
    IToastView* uniqueView(std::type_index toastClass) const;

private:
    void HandleShowToastRequest(const std::shared_ptr<IToast>& toast);
    void HandleRemoveToastRequest(const std::shared_ptr<IToast>& toast);
    task::Task<void> CreateAndShow(std::shared_ptr<IToast> toast);
    task::Task<IToastView*> CreateView(const IToast& toast);
    static task::Task<void> RemoveMultiple(IToastView* view);
    task::Task<void> RemoveUnique(task::Lifetime life, std::type_index toastClass, IToastView* view);

    // A view with the liveness of its object: a view destroyed by someone
    // else is never reached through a dangling pointer.
    struct LiveView {
        IToastView* view = nullptr;
        platform::scene::Ref<platform::scene::Component> object;
        IToastView* get() const { return object ? view : nullptr; }
    };
    static LiveView Track(IToastView* view);

    std::shared_ptr<IInnerViewFactory> _innerViewFactory;
    std::map<std::type_index, LiveView> _uniqueInstances;
    std::vector<LiveView> _instances;
    // Unique classes whose view is being made, with the toast it will show
    // (null once a removal was asked for meanwhile).
    std::map<std::type_index, std::shared_ptr<IToast>> _pendingUnique;
};

} // namespace Orchardy::Scripts::Core
