#include "demo/DemoContent.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace demo {
namespace {

// The atlas is authored at 128 pixels per unit.
constexpr float kAuthoredPixelsPerUnit = 128;
constexpr float kChestPixelsPerUnit = 100;

} // namespace

bool DemoContent::Load(const std::filesystem::path& assetsDir, float pixelsPerUnit) {
    assetsDir_ = assetsDir;
    fonts_.RegisterDejaVu();
    const float scale = std::clamp(pixelsPerUnit / kAuthoredPixelsPerUnit, 0.25f, 4.0f);
    if (!items_.Load(assetsDir / "demo" / "items.json", textures_, scale)) {
        platform::Log::Error("[Demo] cannot load the demo art from {}", (assetsDir / "demo").string());
        return false;
    }
    // The chest is a bonus: the board shows without it.
    const auto skeletons = assetsDir / "skeletons";
    if (chestAtlas_.Load(skeletons / "chest.atlas.json", textures_, pixelsPerUnit / kChestPixelsPerUnit)) {
        if (!skeletons_.LoadFile(kChestSkeleton, skeletons / "chest.json", &chestAtlas_).data)
            platform::Log::Warning("[Demo] the chest skeleton did not load");
    }
    return true;
}

} // namespace demo
