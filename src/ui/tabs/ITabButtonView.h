#pragma once
#include "platform/rx/Observable.h"

namespace Orchardy::Scripts::Core {

class ITabButtonView {
public:
    virtual ~ITabButtonView() = default;

    // The button's tab id on every click.
    virtual rx::Observable<int> onSelect() const = 0;
    // Which tab is active now.
    virtual void SwitchState(int activeId) = 0;
};

} // namespace Orchardy::Scripts::Core
