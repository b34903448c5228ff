#pragma once

namespace Orchardy::Scripts::Core {
class MoveAnimationSettings;
class ScaleAnimationSettings;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::UI {

struct CollectablesTextConfig;

// The part of the field's animation configuration that shapes every currency flight.
class ICollectablesAnimationConfig {
public:
    virtual ~ICollectablesAnimationConfig() = default;
    virtual const Core::ScaleAnimationSettings& collectablesAppearing() const = 0;
    virtual const Core::MoveAnimationSettings& collectablesFly() const = 0;
    // The "+N" label's style; a new asset's (the defaults) unless the configuration has its own.
    virtual const CollectablesTextConfig& collectablesTextConfig() const;
};

} // namespace Orchardy::Scripts::UI
