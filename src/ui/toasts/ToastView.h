#pragma once
#include "ui/toasts/IToast.h"
#include "ui/toasts/IToastView.h"
#include "ui/toasts/ToastMotion.h"
#include "ui/views/InnerView.h"

#include "platform/task/CancellationTokenSource.h"

#include <memory>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

// Base of the toast views of one model class. The view keeps the shown toast
// object itself (removals name it), and gives InnerView a copy as its model.
template <class TToast>
class ToastView : public InnerView<TToast>, public IToastView {
public:
    ToastView() = default;
    explicit ToastView(platform::scene::ComponentSettings& settings) : motion_(settings) {}

    const std::shared_ptr<IToast>& model() const final { return model_; }

    void Setup(const std::shared_ptr<IToast>& toast) final {
        auto typed = std::dynamic_pointer_cast<TToast>(toast);
        if (!typed) throw std::bad_cast();
        SetupToast(typed);
    }

    void Display() override { motion_.Display(); }
    task::Task<void> Remove() override { return motion_.Remove(_toastCt); }
    platform::scene::Node& toastNode() final { return this->node(); }

protected:
    // Derived views call this first. A new toast cancels the removal of the
    // previous one that may still be waiting.
    virtual void SetupToast(const std::shared_ptr<TToast>& toast) {
        model_ = toast;
        InnerView<TToast>::Setup(*toast);
        _toastUsageCts.Cancel();
        _toastUsageCts = task::CancellationTokenSource::CreateLinkedTokenSource(this->lifetimeToken(),
                                                                               task::CancellationToken::None());
        _toastCt = _toastUsageCts.Token();
        if (!_isInitialSetup) return;
        motion_.CaptureOrigin();
        _isInitialSetup = false;
    }

    const std::shared_ptr<TToast> typedModel() const { return std::static_pointer_cast<TToast>(model_); }

    void Awake() override { motion_.Resolve(this->node()); }

private:
    ToastMotion motion_;
    std::shared_ptr<IToast> model_;
    task::CancellationToken _toastCt;
    task::CancellationTokenSource _toastUsageCts;
    bool _isInitialSetup = true;
};

} // namespace Orchardy::Scripts::Core
