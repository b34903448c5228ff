#pragma once
#include "collections/stickers/StickerCurl.h"
#include "collections/tables/StickerRecords.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
class Mesh;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class RawImage;
} // namespace platform::ui
namespace platform::view {
class MeshRenderer;
}

namespace Orchardy::Scripts::Collections {

struct StickerRenderingConfig;

struct StickerAnimatorViewData {
    platform::ui::Image* stickerImage = nullptr;
    platform::ui::RawImage* stickerRawImage = nullptr;
    EStickerType stickerType = EStickerType::None;
};

// Stands in for a sticker's picture while it is placed: the picture as a grid
// mesh that uncurls onto the page along a moving cone, then a light crossing it
// with a glow and stars in the sticker's shape. Made for one placing only.
//
// Template settings: "meshRenderer" (path; empty = own node), "glow" and "stars"
// (paths of particle systems), "animationDuration" (1), "animationEase" ("OutQuad"),
// "apexYOffset", "apexXInitialOffset", "thetaAnimationRange" ([at 0, at 1] degrees),
// "starSprite" (the stars' picture, a sprite of the interface sheets).
class StickerAnimator : public Core::InnerView<StickerAnimatorViewData> {
public:
    explicit StickerAnimator(platform::scene::ComponentSettings& settings);

    using Core::InnerView<StickerAnimatorViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const StickerRenderingConfig> renderingConfig) { _renderingConfig = std::move(renderingConfig); }

    void Setup(const StickerAnimatorViewData& data) override;
    void SetAnimationProgress(float p);
    task::Task<void> PlayStickerAnimation();

    float animationProgress() const { return _animationProgress; }
    float width() const { return _width; }
    float height() const { return _height; }
    const std::shared_ptr<platform::render::Mesh>& mesh() const;
    platform::view::MeshRenderer* renderer() const { return rnd.get(); }

    float animationDuration = 1;
    platform::tween::Ease animationEase = platform::tween::Ease::OutQuad;

protected:
    void Awake() override;

private:
    void SetupSticker();
    void SetupParticles();
    void ConicalUpdate();

    std::string _meshRendererPath, _glowPath, _starSpriteName;
    std::vector<std::string> _starsPaths;
    std::shared_ptr<const StickerRenderingConfig> _renderingConfig;
    platform::scene::Ref<platform::ui::Image> _stickerImage;
    platform::scene::Ref<platform::ui::RawImage> _stickerRawImage;
    float _height = 0;
    float _width = 0;
    platform::scene::Ref<platform::view::MeshRenderer> rnd;
    float _animationProgress = 0;
    float _apexYOffset = 0;
    float _apexXInitialOffset = 0;
    platform::Vector2 _thetaAnimationRange{45, 10};
    platform::scene::Ref<platform::particles::ParticleSystem> _glowPs;
    std::vector<platform::scene::Ref<platform::particles::ParticleSystem>> _starsPsArray;
};

} // namespace Orchardy::Scripts::Collections
