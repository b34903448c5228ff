#pragma once
#include "ui/toasts/IToast.h"

namespace Orchardy::Scripts::Core {

// Base of the toast models: several live toasts of a class by default.
class Toast : public IToast {
public:
    bool isAllowMultiple() const override { return _isAllowMultiple; }
    void setAllowMultiple(bool allow) override { _isAllowMultiple = allow; }

private:
    bool _isAllowMultiple = true;
};

} // namespace Orchardy::Scripts::Core
