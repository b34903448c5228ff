#pragma once

namespace Orchardy::Scripts::Core {

// Marks every view.
class IView {
public:
    virtual ~IView() = default;
};

} // namespace Orchardy::Scripts::Core
