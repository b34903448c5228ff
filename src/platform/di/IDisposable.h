#pragma once

namespace di {

// Lifecycle hook, wired when the class is bound with its interfaces.
// Runs when the owning container is disposed, in reverse order of creation.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace di
