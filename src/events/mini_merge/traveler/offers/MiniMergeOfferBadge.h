/*
 * Ties the shared one-plus-one badge to the traveler's offer service, adding just an address and
 * the way that service is resolved.
 */
#pragma once
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "promotions/quest_offer/OnePlusOneOfferBadge.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The tower's badge of the traveler's running one-plus-one offer.
class MiniMergeOfferBadge final : public Promotions::OnePlusOneOfferBadge<IMiniMergeOfferService> {
public:
    // Must match the name the component is registered under, as both use this text.
    static constexpr const char* ADDRESS = "MiniMergeOfferBadge";

    explicit MiniMergeOfferBadge(platform::scene::ComponentSettings& settings) : OnePlusOneOfferBadge(settings, ADDRESS) {}

    using OnePlusOneOfferBadge::Construct;
    // Declaring this override alone would hide the base's other Construct overloads; the using
    // line keeps them callable.
    void Construct(di::Resolver& resolver) override;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
