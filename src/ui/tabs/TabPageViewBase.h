#pragma once
#include "ui/tabs/ITabPageView.h"
#include "ui/views/InnerView.h"

namespace Orchardy::Scripts::Core {

// Base of the pages of a tabbed window.
template <class T>
class TabPageViewBase : public InnerView<T>, public ITabPageView {
public:
    void OnShow() override {}
};

} // namespace Orchardy::Scripts::Core
