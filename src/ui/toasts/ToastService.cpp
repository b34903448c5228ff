/*
 * Relays show and remove requests to whoever is subscribed at that moment, through one subject for
 * each kind. Null toasts stop here, so handlers can dereference what they receive.
 */
#include "ui/toasts/ToastService.h"

#include "ui/toasts/IToast.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::Core {

rx::Observable<std::shared_ptr<IToast>> ToastService::onShowToast() const {
    return _onShowToast.AsObservable();
}

rx::Observable<std::shared_ptr<IToast>> ToastService::onRemoveToast() const {
    return _onRemoveToast.AsObservable();
}

void ToastService::Show(std::shared_ptr<IToast> toast) {
    if (!toast) {
        platform::Log::Warning("[Toast] Show without a toast is ignored");
        return;
    }
    _onShowToast.OnNext(toast);
}

void ToastService::Remove(std::shared_ptr<IToast> toast) {
    if (!toast) return;
    _onRemoveToast.OnNext(toast);
}

} // namespace Orchardy::Scripts::Core
