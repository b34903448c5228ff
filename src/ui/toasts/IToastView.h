#pragma once
#include "platform/task/Task.h"

#include <memory>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Core {

class IToast;

// What the toast presenter needs of a toast view.
class IToastView {
public:
    virtual ~IToastView() = default;

    // The toast shown since the last set-up; null before the first.
    virtual const std::shared_ptr<IToast>& model() const = 0;
    // Throws std::bad_cast when the toast is not of the view's model class.
    virtual void Setup(const std::shared_ptr<IToast>& toast) = 0;
    // Ends after the fade-out; cancelled when the view is set up again or destroyed.
    virtual task::Task<void> Remove() = 0;
    virtual void Display() = 0;
    virtual platform::scene::Node& toastNode() = 0;
};

} // namespace Orchardy::Scripts::Core
