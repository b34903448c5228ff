#pragma once
#include <string>

namespace Orchardy::Scripts::MiniMerge {

// Board hook: takes a side product that can no longer appear next to its
// source item. Without one the board logs and drops it.
class IMiniMergeSideProductFallback {
public:
    virtual ~IMiniMergeSideProductFallback() = default;
    virtual void Send(const std::string& itemId) = 0;
};

} // namespace Orchardy::Scripts::MiniMerge
