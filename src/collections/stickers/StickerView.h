#pragma once
#include "collections/model/StickerStates.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::render {
class MaterialInstance;
struct Sprite;
class Texture;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Image;
class RawImage;
} // namespace platform::ui

namespace Orchardy::Scripts::Collections {

class StickerAnimator;
class StickerCounterView;
class StickerStarsView;
struct StickerRenderingConfig;

// One sticker's place on an album page: the picture once it is placed, over a
// backing in the sticker's shape (an empty outline until then), its stars and
// the count of its copies. Placing hands the picture to an animator for the
// time of its animation.
//
// Template settings: "animatorTemplate" (template key), "stickerImage",
// "stickerRawImage" (paths of the picture and of the backing), "sdfSprite" (the
// name of the sprite whose texture is the backing's distance field),
// "starsView", "counterView" (paths).
class StickerView : public Core::InnerView<StickerStateData> {
public:
    explicit StickerView(platform::scene::ComponentSettings& settings);
    ~StickerView() override;

    using Core::InnerView<StickerStateData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const StickerRenderingConfig> renderingConfig,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const StickerStateData& stickerState) override;
    void EnableStarsIfNeeded();
    void TurnOnUILayout();
    task::Task<void> PlayStickerAnimation();

    platform::ui::Image* GetImage() const;
    platform::ui::RawImage* GetRawImage() const;
    const platform::render::Sprite* GetStickerSprite() const;
    std::shared_ptr<platform::render::Texture> GetStickerSdfTexture() const;
    platform::Vector2 GetImageToRawImageSizeRatio() const;

    StickerStarsView* starsView() const { return _starsView.get(); }
    StickerCounterView* counterView() const { return _counterView.get(); }
    StickerAnimator* animator() const { return _stickerAnimator.get(); }
    // The backing's own material: "_ISEMPTY" on while the place is empty.
    const std::shared_ptr<platform::render::MaterialInstance>& sdfMaterial() const { return _sdfMaterial; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SwitchStickerBackgroundType(bool isEmpty);
    task::Task<void> SwitchNextFrame(bool isEmpty);
    // The backing's texture, from the sdf sprite when the image has none yet
    // (a page template that never woke).
    void ResolveBacking() const;

    std::string _animatorTemplate;
    std::string _imagePath, _rawImagePath, _sdfSpriteName, _starsPath, _counterPath;
    platform::scene::Ref<platform::ui::Image> _stickerImage;
    platform::scene::Ref<platform::ui::RawImage> _stickerRawImage;
    std::shared_ptr<const StickerRenderingConfig> _renderingConfig;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    platform::scene::Ref<StickerStarsView> _starsView;
    platform::scene::Ref<StickerCounterView> _counterView;
    platform::scene::Ref<StickerAnimator> _stickerAnimator;
    std::shared_ptr<platform::render::MaterialInstance> _sdfMaterial;
    bool _subscriptionsDisposed = false;
};

} // namespace Orchardy::Scripts::Collections
