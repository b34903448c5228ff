#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace Orchardy::Scripts::MergeScreen {

// What the pot table renderer consumes: taps on the table (select the active
// pot, turn one pot left or right) and drags that turn it. Without a pot
// table in the scene (no collider on the "PotTable" layer) nothing fires.
class IPotTableInteraction {
public:
    virtual ~IPotTableInteraction() = default;
    // Horizontal drag movement in pixels, each frame of a table drag.
    virtual rx::Observable<float> onTableRotating() const = 0;
    // Horizontal release velocity in pixels, when a table drag ends.
    virtual rx::Observable<float> onTableRotated() const = 0;
    virtual rx::Observable<rx::Unit> onSelected() const = 0;
    virtual rx::Observable<rx::Unit> onRotateToLeft() const = 0;
    virtual rx::Observable<rx::Unit> onRotateToRight() const = 0;
    // Drags turn the table only while this holds (a tutorial switches it).
    virtual bool isTableRotationEnabled() const = 0;
    virtual void isTableRotationEnabled(bool enabled) = 0;
};

// What the flask view consumes: a touch and a triple tap on the flask. The
// view switches the interaction off while the flask is locked.
class IFlaskInteraction {
public:
    virtual ~IFlaskInteraction() = default;
    virtual rx::Observable<rx::Unit> onTap() const = 0;
    virtual rx::Observable<rx::Unit> onTrigger() const = 0;
};

// What the mortar view consumes: a touch on the mortar.
class IMortarInteraction {
public:
    virtual ~IMortarInteraction() = default;
    virtual rx::Observable<rx::Unit> onTap() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
