#pragma once
#include "platform/rx/Observable.h"

#include <memory>

namespace Orchardy::Scripts::Core {

class IToast;

// Where features ask for toasts. The service keeps nothing: a request that
// no presenter hears is lost. Models are shared so a view can hold the one
// it shows and a later removal can name it.
class IToastService {
public:
    virtual ~IToastService() = default;

    virtual rx::Observable<std::shared_ptr<IToast>> onShowToast() const = 0;
    virtual rx::Observable<std::shared_ptr<IToast>> onRemoveToast() const = 0;
    virtual void Show(std::shared_ptr<IToast> toast) = 0;
    virtual void Remove(std::shared_ptr<IToast> toast) = 0;
};

} // namespace Orchardy::Scripts::Core
