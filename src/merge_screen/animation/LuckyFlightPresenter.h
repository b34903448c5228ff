/*
 * Declares one presenter that answers for two flavours: two small adapters, owned by it, keep a
 * reference back to it and differ only in the isSuper flag they add to PlayFlight. Both flavours
 * therefore share one config, one gift sprite, one set of pools and one root node. What belongs to
 * a single flight, such as its callback, its end position and its handles on gift and trail, sits
 * in a LuckyFlight instead. Scene objects are mostly held through Ref.
 */
#pragma once
#include "merge_screen/animation/EffectPool.h"
#include "merge_screen/animation/LuckyItemConfig.h"
#include "merge_screen/views/IItemFlightPresenter.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
class ISpriteSource;
class MaterialLibrary;
struct Sprite;
}
namespace platform::scene {
class Component;
class Node;
class TemplateRegistry;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::Core::Audio {
class IHapticService;
}
namespace Orchardy::Scripts::Events::Ruvara {
class IRuvaraFlightFxPool;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldAnimationConfig;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemFlightPresenterRegistry;
struct RenderingConfig;

// Flies lucky products. Covered, the item hides inside a gift that flashes
// and pops open where it lands; plain, it flies with a trail and a landing
// burst. Either way it announces itself with "Lucky!" or "Super Lucky!".
// Registered for the flavours "lucky1" and "lucky2" while the merge screen lives.
class LuckyFlightPresenter final : public di::IInitializable, public di::IDisposable {
public:
    // These two strings tie FlavorFor to the registry: a count of lucky levels becomes a flavour,
    // and the adapter registered under that flavour plays the flight. Both ends have to change
    // together.
    static constexpr const char* _PLUS_ONE_FLAVOR = "lucky1";
    static constexpr const char* _PLUS_TWO_FLAVOR = "lucky2";
    static constexpr const char* _EXPOSURE_ID = "_Exposure";
    static constexpr const char* _FLASH_ID = "_Flash";

    // The config is held by value, everything else is a borrowed pointer that the presenter does
    // not own. The presenter keeps animationConfig, renderingConfig and registry as references, so
    // these three must be set in spite of their null defaults, and they must outlive it.
    struct Dependencies {
        LuckyItemConfig config;
        const MergeField::IMergeFieldAnimationConfig* animationConfig = nullptr;
        const RenderingConfig* renderingConfig = nullptr;
        ItemFlightPresenterRegistry* registry = nullptr;
        // Absent: no trails and no landing bursts.
        Events::Ruvara::IRuvaraFlightFxPool* fxPool = nullptr;
        Orders::IHintMessageService* hintMessageService = nullptr;
        Core::Audio::IHapticService* hapticService = nullptr;
        // The gift's sprite and material, the unpack and pieces templates.
        const platform::render::ISpriteSource* sprites = nullptr;
        const platform::render::MaterialLibrary* materials = nullptr;
        const platform::scene::TemplateRegistry* templates = nullptr;
        // Where "LuckyFxPool" goes.
        platform::scene::Node* parent = nullptr;
    };

    // One flavour of the presenter, as the registry holds it.
    class FlavoredFlight final : public IItemFlightPresenter {
    public:
        // Binds the reference without using it, which matters because the presenter builds its
        // adapters while it is itself still under construction.
        FlavoredFlight(LuckyFlightPresenter& presenter, bool isSuper) : _presenter(presenter), _isSuper(isSuper) {}
        void PlayFlight(ItemView& itemView, MergeField::HexCell& targetCell, platform::Vector3 startPosition,
                        std::function<void()> onArrived) override {
            // The flag is all the adapter adds; the callback is moved on, so the adapter keeps
            // nothing of a flight once this call returns.
            _presenter.PlayFlight(itemView, targetCell, startPosition, std::move(onArrived), _isSuper);
        }

    private:
        LuckyFlightPresenter& _presenter;
        bool _isSuper;
    };

    explicit LuckyFlightPresenter(Dependencies dependencies);
    ~LuckyFlightPresenter() override;
    // A copy would carry over adapters whose reference still leads to the first presenter, so
    // copying is ruled out.
    LuckyFlightPresenter(const LuckyFlightPresenter&) = delete;
    LuckyFlightPresenter& operator=(const LuckyFlightPresenter&) = delete;

    void Initialize() override;
    void Dispose() override;

    // None below 1, "lucky1" for 1, "lucky2" above.
    static std::optional<std::string> FlavorFor(int luckyLevels);
    // The covered flight's scale: grows in over the first `scaleInPart` of the
    // move and swells to `peakScale` at its middle.
    static float ScaleAt(float t, float scaleInPart, float peakScale);

    void PlayFlight(ItemView& itemView, MergeField::HexCell& targetCell, platform::Vector3 startPosition,
                    std::function<void()> onArrived, bool isSuper);

    // Needs both a configured name and a sprite found for it. A name without a sprite gives false,
    // and so does any moment before _giftSprite is set, as it starts out null.
    bool isCovered() const { return !_config.giftSprite.empty() && _giftSprite != nullptr; }
    bool isDisposed() const { return _isDisposed; }
    const LuckyItemConfig& config() const { return _config; }
    platform::scene::Node* root() const { return _root.get(); }
    // Null as long as no gift pool has been made. The presenter keeps ownership, so the pointer
    // must not be held longer than the presenter lives.
    const EffectPool<platform::view::SpriteRenderer>* giftPool() const { return _giftPool.get(); }
    const EffectPool<platform::particles::ParticleSystem>* burstPool() const { return _burstPool.get(); }
    platform::particles::ParticleSystem* pieces() const { return _pieces.get(); }

private:
    // State of one flight. Keeping it out of the presenter lets flights overlap without one
    // overwriting the callback or the handles of another. The Ref members can come up empty when
    // their object is destroyed in mid-air, so they need a check before each use.
    struct LuckyFlight {
        std::vector<platform::scene::Ref<platform::scene::Component>> _hiddenRenderers;
        std::vector<platform::scene::Ref<platform::scene::Component>> _hiddenCanvases;
        std::function<void()> _onArrived;
        platform::scene::Ref<platform::scene::Node> item;
        platform::Vector3 endPosition;
        bool isSuper = false;
        platform::scene::Ref<platform::view::SpriteRenderer> gift;
        platform::scene::Ref<platform::particles::ParticleSystem> trail;
        bool isUncovered = false;

        void Arrive();
    };

    void PlayCoveredFlight(ItemView& itemView, platform::Vector3 target, std::function<void()> onArrived, bool isSuper);
    void PlayPlainFlight(ItemView& itemView, platform::Vector3 target, std::function<void()> onArrived, bool isSuper);
    platform::particles::ParticleSystem* AttachTrail(platform::scene::Node& item);
    void ParkTrail(platform::scene::Ref<platform::particles::ParticleSystem>& trail);
    void Uncover(LuckyFlight& flight, bool isReveal);
    void PlayUnpackFx(platform::Vector3 position);
    void PlayLandingBurst(platform::Vector3 position);
    void ShowHint(platform::Vector3 position, bool isSuper);
    void ReturnGift(LuckyFlight& flight);
    void CreateCoveredResources();

    LuckyItemConfig _config;
    const MergeField::IMergeFieldAnimationConfig& _animationConfig;
    const RenderingConfig& _renderingConfig;
    Events::Ruvara::IRuvaraFlightFxPool* _fxPool;
    ItemFlightPresenterRegistry& _registry;
    Orders::IHintMessageService* _hintMessageService;
    Core::Audio::IHapticService* _hapticService;
    const platform::render::ISpriteSource* _sprites;
    const platform::render::MaterialLibrary* _materials;
    const platform::scene::TemplateRegistry* _templates;
    platform::scene::Ref<platform::scene::Node> _parent;
    // A plain pointer without ownership: the sprite has to stay alive for as long as the presenter
    // may still show it.
    const platform::render::Sprite* _giftSprite = nullptr;

    // Being members, the adapters have fixed addresses but die with the presenter, so whoever
    // holds a pointer to one must let go of it before then.
    FlavoredFlight _plusOne{*this, false};
    FlavoredFlight _plusTwo{*this, true};
    platform::scene::Ref<platform::scene::Node> _root;
    // The pools are separate heap objects so that they can be made after construction, or not at
    // all; code that uses them has to allow for null.
    std::unique_ptr<EffectPool<platform::view::SpriteRenderer>> _giftPool;
    std::unique_ptr<EffectPool<platform::particles::ParticleSystem>> _burstPool;
    platform::scene::Ref<platform::particles::ParticleSystem> _pieces;
    bool _isDisposed = false;
    // Callbacks still pending after this presenter is gone check it first.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Orchardy::Scripts::MergeScreen
