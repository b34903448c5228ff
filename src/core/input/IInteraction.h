#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core::Input {

// One pointer interaction of a scene (the merge field, the tower, the
// mini-merge board, ...). A request made before the interaction has
// initialised is remembered by it and applied when it initialises.
// `source` serves diagnostics only.
class IInteraction {
public:
    virtual ~IInteraction() = default;
    virtual void SetActive(bool isActive, std::string_view source) = 0;
};

} // namespace Orchardy::Scripts::Core::Input
