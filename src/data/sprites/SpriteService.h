#pragma once
#include "core/content/HandleDisposable.h"
#include "data/sprites/ISpriteService.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform::render {
class SpriteAtlas;
class TextureCache;
} // namespace platform::render

namespace Orchardy::Scripts::Core {
class IContentService;
}

namespace Orchardy::Scripts::Data::Sprites {

// One atlas the service loads on first use and keeps for the run.
struct SpriteAtlasData {
    std::string Path;
    std::shared_ptr<Core::ContentUtils::HandleDisposable<platform::render::SpriteAtlas>> Handle;
    const platform::render::SpriteAtlas* Atlas() const;
};

// Currency icons from their atlas and single sprites by address; a sprite
// that cannot be found shows the magenta placeholder and is logged, so a
// missing icon is obvious on screen instead of an empty hole.
class SpriteService final : public ISpriteService {
public:
    static constexpr const char* kCurrencyAtlasPath = "ui/icons/CurrencySpriteAtlas";
    static constexpr const char* _missingSpritePath = "ui/icons/MissingSprite.svg";

    // Sprite images are read from `builtinRoot`, the built-in content folder.
    SpriteService(Core::IContentService& content, platform::render::TextureCache& textures,
                  std::filesystem::path builtinRoot);
    ~SpriteService() override;

    std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image& image, const std::string& key) override;
    void SetSprite(platform::ui::Image& image, ECurrencyIconType iconType) override;
    bool IsMissingSprite(const platform::render::Sprite* sprite) override;

    // The sprite to show for `spriteName`: the atlas's, its default, or the placeholder.
    const platform::render::Sprite* GetSpriteFromAtlas(const platform::render::SpriteAtlas* atlas,
                                                       const std::string& spriteName,
                                                       const std::string& defaultSpriteName = "");
    const platform::render::Sprite* MissingSprite();

private:
    task::Task<void> LoadSpriteFromAtlas(platform::scene::Ref<platform::ui::Image> image, AtlasType atlasType, std::string spriteName,
                                         std::string defaultSprite);
    task::Task<void> SetAloneSprite(platform::scene::Ref<platform::ui::Image> image, std::string key,
                                    std::shared_ptr<Core::ContentUtils::HandleDisposable<>> handle);

    Core::IContentService& _content;
    platform::render::TextureCache& _textures;
    std::filesystem::path _builtinRoot;
    std::map<AtlasType, SpriteAtlasData> _atlasesData;
    std::unique_ptr<platform::render::Sprite> _missingCachedSprite;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Data::Sprites
