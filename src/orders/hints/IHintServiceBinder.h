#pragma once
#include "orders/hints/IHint.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

#include <any>
#include <memory>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Orders {

// Knows which hints belong to which element of the screen and makes them
// from their templates. The context is named by its type; `args` carries the
// context itself as its first element, or nothing.
class IHintServiceBinder {
public:
    virtual ~IHintServiceBinder() = default;
    // Asks for a cool-down (an order claim pressed, ingredient states re-resolved).
    virtual rx::Observable<rx::Unit> onHintCooldown() const = 0;
    // The hints of the context, in the order they were made; none for an unknown context.
    virtual std::vector<std::shared_ptr<IHint>> CreateHintsFor(std::type_index context, const std::vector<std::any>& args) = 0;

    template <class TContext>
    std::vector<std::shared_ptr<IHint>> CreateHintsFor(const std::vector<std::any>& args = {}) {
        return CreateHintsFor(std::type_index(typeid(TContext)), args);
    }
};

// The order in which the idle pass asks the hints, bound beside the binder
// whose hints it names (the mini-merge board brings a list of its own).
struct HintPriorityList {
    std::vector<std::type_index> priorityList;
};

} // namespace Orchardy::Scripts::Orders
