#pragma once
#include "ui/views/IView.h"
#include "ui/views/ViewBehaviour.h"

#include <optional>

namespace Orchardy::Scripts::Core {

// A view of a model of type T.
template <class T>
class BaseView : public ViewBehaviour, public IView {
public:
    virtual void Setup(const T& data) { _data = data; }

protected:
    // The model last given to Setup; empty before the first.
    std::optional<T> _data;
};

} // namespace Orchardy::Scripts::Core
