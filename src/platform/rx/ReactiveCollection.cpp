#include "platform/rx/ReactiveCollection.h"

#include "platform/core/Log.h"

namespace rx::detail {

void ReportBadCollectionIndex(const char* operation, size_t index, size_t count) {
    platform::Log::Error("[Rx] ReactiveCollection::{}: index {} is out of range for {} items; nothing changed", operation,
                         index, count);
}

} // namespace rx::detail
