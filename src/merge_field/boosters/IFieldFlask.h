#pragma once
#include "platform/rx/Observable.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

class FieldItem;

// What feeding an item to the flask would come to (the tool's own spelling of success).
enum class EFlaskFeedStatus { Succes = 0, NotYummy = 1, FlaskFull = 2, FlaskBroken = 3, UnknownSource = 4 };

// The flask as the field feeds it.
class IFieldFlask {
public:
    virtual ~IFieldFlask() = default;
    virtual EFlaskFeedStatus GetFeedStatus(const FieldItem& item) const = 0;
    virtual void Feed(const FieldItem& item) = 0;
    virtual void UnFeed(const FieldItem& item) = 0;
    virtual int32_t valueProgress() const = 0;
    virtual uint8_t stage() const = 0;
    virtual float progress() const = 0;
    // True when the flask breaks, false when its loot is handed out; a feed
    // made before a break is no longer undone after it.
    virtual rx::Observable<bool> onBrokenChangedRx() const { return rx::Observable<bool>::Never(); }
};

} // namespace Orchardy::Scripts::MergeField
