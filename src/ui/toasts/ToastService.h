/*
 * Joins the features that request toasts with the presenter that shows them, which subscribes to
 * both streams. The two sides meet only if they use the same instance, as the subjects are
 * members.
 */
#pragma once
#include "ui/toasts/IToastService.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::Core {

// Bind as a single instance in the project container.
class ToastService : public IToastService {
public:
    using Interfaces = di::Interfaces<IToastService>;

    rx::Observable<std::shared_ptr<IToast>> onShowToast() const override;
    rx::Observable<std::shared_ptr<IToast>> onRemoveToast() const override;
    void Show(std::shared_ptr<IToast> toast) override;
    void Remove(std::shared_ptr<IToast> toast) override;

private:
    rx::Subject<std::shared_ptr<IToast>> _onShowToast;
    rx::Subject<std::shared_ptr<IToast>> _onRemoveToast;
};

} // namespace Orchardy::Scripts::Core
