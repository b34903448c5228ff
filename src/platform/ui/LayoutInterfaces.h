#pragma once

namespace platform::ui {

// What a rect asks for from a layout group. Sizes below 0 mean "no
// preference"; among the enabled elements on a node the highest
// layoutPriority with a value wins, and the largest value within a priority.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, horizontal before vertical, so a parent sees
    // its children's sizes.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// Drives rect transforms: its own (self controllers) or its children's
// (layout groups). Called parents first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Marker: a controller that sizes its own rect (run before the groups on the same node).
class ILayoutSelfController : public ILayoutController {};

// Marker: a controller that places its children; its parents' rebuilds include it.
class ILayoutGroup : public ILayoutController {};

// A child that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace platform::ui
