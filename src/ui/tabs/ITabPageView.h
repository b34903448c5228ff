#pragma once

namespace Orchardy::Scripts::Core {

class ITabPageView {
public:
    virtual ~ITabPageView() = default;

    // The page has become the active one.
    virtual void OnShow() = 0;
};

} // namespace Orchardy::Scripts::Core
