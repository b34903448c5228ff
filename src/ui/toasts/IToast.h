#pragma once
#include <typeindex>

namespace Orchardy::Scripts::Core {

// A short notice shown over the game. A toast that does not allow several
// keeps one view for its class, which later toasts of that class reuse.
class IToast {
public:
    virtual ~IToast() = default;

    virtual bool isAllowMultiple() const = 0;
    virtual void setAllowMultiple(bool allow) = 0;
    // The key its view is registered under: InnerViewKey<the model class>().
    virtual std::type_index viewKey() const = 0;
};

} // namespace Orchardy::Scripts::Core
