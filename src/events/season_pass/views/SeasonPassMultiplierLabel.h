#pragma once
#include "events/season_pass/ISeasonPassSpecialEvent.h"

#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// A label in any template that shows the Deluxe points multiplier ("X 1.5"),
// written once when the label is injected.
class SeasonPassMultiplierLabel final : public Core::InnerView<> {
public:
    SeasonPassMultiplierLabel() = default;

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service);

    // Up to two decimals, halves away from zero, no trailing zeros: 1.5 gives "1.5", 2 gives "2".
    static std::string Format(double multiplier);
};

} // namespace Orchardy::Scripts::Events::SeasonPass
