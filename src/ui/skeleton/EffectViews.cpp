#include "ui/skeleton/EffectViews.h"

#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/UiSystem.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace Orchardy::Scripts::UI {

namespace {

constexpr std::string_view kAtlasSuffix = ".atlas.json";

bool IsAtlasFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() > kAtlasSuffix.size() && name.compare(name.size() - kAtlasSuffix.size(), kAtlasSuffix.size(), kAtlasSuffix) == 0;
}

// The interface's sprites as they are when a particle system looks one up
// (the game puts its own source in front after the components are
// registered), then the skeletons' sheets, whose effects (a teleport's puffs,
// the familiar's hearts) draw pictures of the rig they belong to.
class EffectSprites final : public platform::render::ISpriteSource {
public:
    explicit EffectSprites(const std::list<platform::render::SpriteAtlas>& sheets) : sheets_(sheets) {}

    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
        const platform::render::ISpriteSource* sprites = ui ? ui->sprites() : nullptr;
        if (const platform::render::Sprite* sprite = sprites ? sprites->FindSprite(name) : nullptr) return sprite;
        for (const platform::render::SpriteAtlas& sheet : sheets_)
            if (const platform::render::Sprite* sprite = sheet.FindSprite(name)) return sprite;
        return nullptr;
    }

private:
    const std::list<platform::render::SpriteAtlas>& sheets_;
};

// The skeletons of one content folder. Components made from the registry keep
// references into them, and views may outlive any owner the installer has, so
// they live as long as the process.
struct GameSkeletons {
    std::shared_ptr<platform::render::TextureCache> textures = platform::render::TextureCache::Process();
    std::list<platform::render::SpriteAtlas> atlases;
    platform::skeleton::SkeletonLibrary library;
    EffectSprites sprites{atlases};
};

// Each content folder has its own, so a game over other content (a copy a
// test made, gone with its test) never reads files through another game's.
GameSkeletons& SkeletonsOf(const std::filesystem::path& folder) {
    static auto* byFolder = new std::map<std::filesystem::path, std::unique_ptr<GameSkeletons>>();
    std::unique_ptr<GameSkeletons>& skeletons = (*byFolder)[folder.lexically_normal()];
    if (!skeletons) skeletons = std::make_unique<GameSkeletons>();
    return *skeletons;
}

void LoadFolder(GameSkeletons& skeletons, const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    const float scale = ui && ui->screenSize().x > 0 ? ui->screenSize().x / 1080.0f : 1.0f;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path file = entry.path();
        if (!entry.is_regular_file() || file.extension() != ".json" || IsAtlasFile(file)) continue;
        const std::string stem = file.stem().string();
        const std::string key = "skeletons/" + stem;
        if (skeletons.library.Knows(key)) continue;
        platform::render::SpriteAtlas& atlas = skeletons.atlases.emplace_back();
        const std::filesystem::path atlasFile = folder / (stem + std::string(kAtlasSuffix));
        // Drawn when a skeleton first shows one of its parts, not when the folder is read.
        if (!atlas.LoadDeferred(atlasFile, *skeletons.textures, scale)) {
            platform::Log::Error("[Skeleton] {}: no usable atlas {}", key, atlasFile.string());
            continue;
        }
        // Read when a view first shows the skeleton: a start shows few of them.
        skeletons.library.Declare(key, file, &atlas);
    }
}

} // namespace

void RegisterEffectViews(platform::scene::ComponentRegistry& registry, const std::filesystem::path& assetsFolder) {
    if (registry.Find("SkeletonGraphic")) return;
    GameSkeletons& skeletons = SkeletonsOf(assetsFolder);
    if (!registry.Find("ParticleSystem")) platform::particles::RegisterParticleComponents(registry, &skeletons.sprites);
    LoadFolder(skeletons, assetsFolder / "skeletons");
    platform::skeleton::RegisterSkeletonComponents(registry, skeletons.library);
    if (!registry.Find("SkeletonAnimationController"))
        registry.Register<SkeletonAnimationControllerBase>("SkeletonAnimationController");
}

} // namespace Orchardy::Scripts::UI
