#pragma once
#include "mini_merge/model/IMiniMergeSideProductFallback.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;

// A side product whose source left the board waits on the pending stack
// instead of being lost.
class MiniMergeTravelerSideProductFallback final : public Orchardy::Scripts::MiniMerge::IMiniMergeSideProductFallback {
public:
    explicit MiniMergeTravelerSideProductFallback(MiniMergeTravelerEvent& travelerEvent) : _travelerEvent(travelerEvent) {}
    void Send(const std::string& itemId) override;

private:
    MiniMergeTravelerEvent& _travelerEvent;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
