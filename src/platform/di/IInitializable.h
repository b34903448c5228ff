#pragma once

namespace di {

// Lifecycle hook, wired when the class is bound with its interfaces.
// Runs once when the container starts, after every instance created at start exists.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace di
