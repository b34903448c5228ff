/*
 * Adapts a button's click stream to a plain callback and hands the subscription to the caller.
 */
#include "core/extensions/utils/ReactiveUtils.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"

#include <utility>

namespace Orchardy::Scripts::Core::Utils {

rx::Disposable ReactiveUtils::BindClick(platform::ui::Button& button, std::function<void()> action) {
    return button.OnClickAsObservable().Subscribe([action = std::move(action)](const rx::Unit&) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (action) action();
    });
}

} // namespace Orchardy::Scripts::Core::Utils
