#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

struct GeneratorConfig;

// Names the product of a steered generator; none lets it draw from its own chances.
class IProductPicker {
public:
    virtual ~IProductPicker() = default;
    virtual std::optional<std::string> PickVariantId(const GeneratorConfig& config) = 0;
};

} // namespace Orchardy::Scripts::MergeField
