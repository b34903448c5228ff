#pragma once
#include <string>

namespace Orchardy::Scripts::MergeField {

// Published on the message broker when a production spends a generator's last
// charge ("generator_out_of_charges" with the generator's id).
struct GeneratorOutOfChargeAnalyticMessage {
    std::string generatorId;
    bool operator==(const GeneratorOutOfChargeAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
