/*
 * Puts sprites on images asynchronously, by two paths. A currency icon maps to a sprite name,
 * which is looked up in an atlas that is loaded on first use and kept in _atlasesData. A single
 * sprite is loaded by key, its image is then read from the built-in folder, and the caller gets a
 * disposable for the content reference. Both run as forgotten tasks, so after an await they check
 * the shared _alive flag before touching the service, and the image reference before touching the
 * image.
 */
#include "data/sprites/SpriteService.h"

#include "data/content/IContentService.h"
#include "data/sprites/AtlasUtils.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/IDisposable.h"
#include "platform/task/Forget.h"

#include <stdexcept>

namespace Orchardy::Scripts::Data::Sprites {
namespace {

using AtlasHandle = Core::ContentUtils::HandleDisposable<platform::render::SpriteAtlas>;

// Gives a single sprite's content reference back when disposed.
class SpriteRelease final : public rx::IDisposable {
public:
    explicit SpriteRelease(std::shared_ptr<Core::ContentUtils::HandleDisposable<>> handle)
        : handle_(std::move(handle)) {}
    void Dispose() override {
        disposed_ = true;
        if (handle_->IsValid()) handle_->Dispose();
    }
    bool IsDisposed() const override { return disposed_; }

private:
    // Shared with the running SetAloneSprite, which writes the loaded handle into this same
    // object.
    std::shared_ptr<Core::ContentUtils::HandleDisposable<>> handle_;
    bool disposed_ = false;
};

} // namespace

const char* ToString(AtlasType type) {
    switch (type) {
    case AtlasType::CurrencyIcon: return "CurrencyIcon";
    }
    return "Unknown";
}

// A value with no case raises. SetSprite calls this before it starts the task, so the exception
// reaches its caller directly.
std::string AtlasUtils::GetSpriteName(ECurrencyIconType type) {
    switch (type) {
    case ECurrencyIconType::Money: return "icon_gold_currency";
    case ECurrencyIconType::Prem: return "icon_prem_currency";
    case ECurrencyIconType::HP: return "icon_heart_currency";
    }
    throw std::out_of_range("type");
}

// Null until a load has stored a handle, and also when the stored handle carries no atlas.
const platform::render::SpriteAtlas* SpriteAtlasData::Atlas() const {
    return Handle ? Handle->Result().get() : nullptr;
}

SpriteService::SpriteService(Core::IContentService& content, platform::render::TextureCache& textures,
                             std::filesystem::path builtinRoot)
    : _content(content), _textures(textures), _builtinRoot(std::move(builtinRoot)) {
    // The null handle marks the atlas as not loaded yet; LoadSpriteFromAtlas fills it on request.
    // A type without an entry here is logged and its image left as it was.
    _atlasesData[AtlasType::CurrencyIcon] = SpriteAtlasData{kCurrencyAtlasPath, nullptr};
}

// Tasks still waiting for content hold their own copy of this pointer, so they can read the flag
// after the service is gone and stop.
SpriteService::~SpriteService() {
    *_alive = false;
}

void SpriteService::SetSprite(platform::ui::Image& image, ECurrencyIconType iconType) {
    task::Forget(LoadSpriteFromAtlas(&image, AtlasType::CurrencyIcon, AtlasUtils::GetSpriteName(iconType), ""));
}

// The strings are taken by value because the coroutine can outlive the call that started it;
// references to the caller's strings could dangle after a suspension.
task::Task<void> SpriteService::LoadSpriteFromAtlas(platform::scene::Ref<platform::ui::Image> image,
                                                    AtlasType atlasType, std::string spriteName,
                                                    std::string defaultSprite) {
    auto entry = _atlasesData.find(atlasType);
    if (entry == _atlasesData.end()) {
        platform::Log::Error("AtlasData for atlasType [{}] is null", ToString(atlasType));
        co_return;
    }
    // Copied before the await, since reading the member afterwards would touch a service that may
    // be destroyed.
    std::shared_ptr<bool> alive = _alive;
    std::shared_ptr<AtlasHandle> handle = entry->second.Handle;
    if (!handle) {
        // Images are named relative to the atlas file, which lies in the built-in folder.
        const std::filesystem::path folder = (_builtinRoot / entry->second.Path).parent_path();
        // Captures the folder and the cache's address rather than the service itself. For
        // "ui/icons/CurrencySpriteAtlas" the folder is "ui/icons" under the built-in root. Text
        // that the atlas cannot read decodes to null.
        Core::ContentDecoder<platform::render::SpriteAtlas> decode =
            [folder, textures = &_textures](const platform::content::ContentAsset& asset) {
                auto atlas = std::make_shared<platform::render::SpriteAtlas>();
                if (!atlas->LoadFromString(asset.Text(), folder, *textures)) return std::shared_ptr<const platform::render::SpriteAtlas>();
                return std::shared_ptr<const platform::render::SpriteAtlas>(atlas);
            };
        AtlasHandle loaded = co_await _content.LoadAsyncDisposable<platform::render::SpriteAtlas>(entry->second.Path, decode);
        if (!*alive) co_return;
        // Two requests before the first load finished each load; the later one wins.
        handle = std::make_shared<AtlasHandle>(std::move(loaded));
        _atlasesData[atlasType].Handle = handle;
    }
    // Checked after the atlas is stored, so an image destroyed during the wait still leaves the
    // atlas cached for the next request.
    if (!image) co_return;
    image->setSprite(GetSpriteFromAtlas(handle->Result().get(), spriteName, defaultSprite));
}

const platform::render::Sprite* SpriteService::GetSpriteFromAtlas(const platform::render::SpriteAtlas* atlas,
                                                                  const std::string& spriteName,
                                                                  const std::string& defaultSpriteName) {
    if (!atlas) {
        platform::Log::Error("{}: SpriteAtlas is null", spriteName);
        return MissingSprite();
    }
    if (const auto* sprite = atlas->FindSprite(spriteName)) return sprite;
    platform::Log::Error("No |{}| sprite in {}", spriteName, atlas->Name());
    if (!defaultSpriteName.empty()) {
        if (const auto* fallback = atlas->FindSprite(defaultSpriteName)) return fallback;
        platform::Log::Error("No default sprite |{}| in {}", defaultSpriteName, atlas->Name());
    }
    return MissingSprite();
}

// The service owns the result, which lasts until the service dies or a later call finds it invalid
// and builds a new one. A failed load caches nothing, so the next call tries again.
const platform::render::Sprite* SpriteService::MissingSprite() {
    if (_missingCachedSprite && _missingCachedSprite->IsValid()) return _missingCachedSprite.get();
    auto texture = _textures.Load(_builtinRoot / _missingSpritePath);
    if (!texture) {
        platform::Log::Error("[Sprites] the placeholder sprite {} cannot be loaded", _missingSpritePath);
        return nullptr;
    }
    _missingCachedSprite = std::make_unique<platform::render::Sprite>(platform::render::Sprite::FromTexture(texture));
    _missingCachedSprite->name = "MissingSprite";
    return _missingCachedSprite.get();
}

// Compares textures, not pointers, so a copy of the placeholder is recognised too. Null and
// invalid sprites count as missing. When the placeholder itself cannot be loaded, a valid sprite
// is reported as not missing.
bool SpriteService::IsMissingSprite(const platform::render::Sprite* sprite) {
    if (!sprite || !sprite->IsValid()) return true;
    const platform::render::Sprite* placeholder = MissingSprite();
    return placeholder && sprite->texture == placeholder->texture;
}

std::shared_ptr<rx::IDisposable> SpriteService::SetSpriteSingle(platform::ui::Image& image, const std::string& key) {
    auto handle = std::make_shared<Core::ContentUtils::HandleDisposable<>>();
    task::Forget(SetAloneSprite(&image, key, handle));
    return std::make_shared<SpriteRelease>(handle);
}

task::Task<void> SpriteService::SetAloneSprite(platform::scene::Ref<platform::ui::Image> image, std::string key,
                                               std::shared_ptr<Core::ContentUtils::HandleDisposable<>> handle) {
    std::shared_ptr<bool> alive = _alive;
    *handle = co_await _content.LoadAsyncDisposable(key);
    if (!*alive || !image || !handle->Result()) co_return;
    // The asset is on the device now; its image is the file of the same address.
    std::shared_ptr<platform::render::Texture> texture;
    // The first file that exists decides: for key "ui/gift" with both "ui/gift.svg" and
    // "ui/gift.png" present, the svg is loaded, and the png is not tried even if that load fails.
    for (const char* extension : {".svg", ".png"}) {
        const auto file = _builtinRoot / (key + extension);
        // With an error code, a file that cannot be examined counts as absent instead of raising
        // out of the task.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            texture = _textures.Load(file);
            break;
        }
    }
    if (!texture) {
        platform::Log::Error("[Sprites] '{}' is not an image", key);
        co_return;
    }
    const auto sprite = platform::render::Sprite::FromTexture(texture);
    image->setSprite(&sprite);
}

} // namespace Orchardy::Scripts::Data::Sprites
