#pragma once
#include "ui/views/BaseView.h"
#include "ui/views/IVoid.h"

#include "platform/scene/Node.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core {

// A view inside a window or panel. Every Setup starts from a clean set of
// subscriptions, so a second model never leaves the first one's alive.
template <class T = IVoid>
class InnerView : public BaseView<T> {
public:
    using ModelType = T;

    void Setup(const T& data) override {
        BaseView<T>::Setup(data);
        this->collector().Clear();
        if (!this->destroyed()) Show();
    }
    virtual void Show() { this->node().SetActive(true); }
    virtual void Hide() { this->node().SetActive(false); }
};

// The data-less inner view, InnerView<>: set up with Setup().
template <>
class InnerView<IVoid> : public BaseView<IVoid> {
public:
    using ModelType = IVoid;

    void Setup(const IVoid&) final { throw std::logic_error("Use Setup(T data) instead."); }
    virtual void Setup() {
        BaseView<IVoid>::Setup(IVoid{});
        collector().Clear();
        if (!destroyed()) Show();
    }
    virtual void Show() { node().SetActive(true); }
    virtual void Hide() { node().SetActive(false); }
};

} // namespace Orchardy::Scripts::Core
