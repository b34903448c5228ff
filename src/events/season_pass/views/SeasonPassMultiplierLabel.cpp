/*
 * Turns the multiplier read from the season pass service into a short decimal and writes it, after
 * "X ", to the Text on the label's own node. The resolver overload of Construct only fetches the
 * service and hands it to the other, which leaves the text untouched if the service or the Text is
 * missing.
 */
#include "events/season_pass/views/SeasonPassMultiplierLabel.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Orchardy::Scripts::Events::SeasonPass {

void SeasonPassMultiplierLabel::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

void SeasonPassMultiplierLabel::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) {
    if (!service) return;
    if (auto* text = node().GetComponent<platform::ui::Text>()) text->setText("X " + Format(service->deluxePointsMultiplier()));
}

std::string SeasonPassMultiplierLabel::Format(double multiplier) {
    // Rounded on the shortest decimal that reads back as the value, as a player would write it:
    // 1.005 is "1.005", so it shows 1.01 although its binary neighbour lies just below.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(multiplier), std::chars_format::fixed);
    const std::string digits(buffer, written.ptr);
    const size_t dot = digits.find('.');
    long long whole = std::atoll(digits.substr(0, dot).c_str());
    std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    // The third decimal alone decides the rounding: 1.125 has fraction "125", so 12 becomes 13 and
    // the result is "1.13".
    const bool up = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    int hundredths = std::atoi(fraction.c_str()) + (up ? 1 : 0);
    // Rounding can carry into the whole part: 1.999 gives 99 + 1, which becomes "2".
    if (hundredths == 100) {
        hundredths = 0;
        ++whole;
    }
    // The sign is added only if something is left after rounding, so -0.001 gives "0".
    std::string text = (multiplier < 0 && (whole != 0 || hundredths != 0) ? "-" : "") + std::to_string(whole);
    if (hundredths == 0) return text;
    // Padding keeps 1.05 from turning into "1.5".
    std::string decimals = hundredths < 10 ? "0" + std::to_string(hundredths) : std::to_string(hundredths);
    if (decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

} // namespace Orchardy::Scripts::Events::SeasonPass
