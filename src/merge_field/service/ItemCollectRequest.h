#pragma once
#include "platform/math/Rect.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;

// Fly an item off the field to a rectangle of the interface; the view calls onArrived when it lands.
struct ItemCollectRequest {
    std::shared_ptr<FieldItem> item;
    platform::Rect target;
    std::function<void()> onArrived;
};

} // namespace Orchardy::Scripts::MergeField
