/*
 * Holds one output size per world and replaces it only with a positive, different one, so callers
 * can act on Set's result.
 */
#include "platform/render/OutputSize.h"

#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"

namespace platform::render {

OutputSize& OutputSize::Of(WorldContext& world) { return world.Get<OutputSize>(); }

bool OutputSize::Set(Vector2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Warning("[Render] Ignoring output size {}x{}", pixels.x, pixels.y);
        return false;
    }
    if (pixels == pixels_) return false;
    pixels_ = pixels;
    return true;
}

} // namespace platform::render
