#pragma once

namespace Orchardy::Scripts::Core {
class MoveAnimationSettings;
class ScaleAnimationSettings;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::UI {

// The part of the field's animation configuration that shapes every currency flight.
class ICollectablesAnimationConfig {
public:
    virtual ~ICollectablesAnimationConfig() = default;
    virtual const Core::ScaleAnimationSettings& collectablesAppearing() const = 0;
    virtual const Core::MoveAnimationSettings& collectablesFly() const = 0;
};

} // namespace Orchardy::Scripts::UI
