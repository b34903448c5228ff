#pragma once
#include "mini_merge/views/MiniMergeItemView.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/tween/Tween.h"

namespace Orchardy::Scripts::MergeScreen {
class RadialFillRenderer;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeGeneratorItem;

// A board generator: the ready glow while it can produce, the cooldown dial
// while it refills, and the pulsing energy icon when a charge costs energy.
//
// Template settings, besides the item view's: "readyVfx", "cooldownObject",
// "cooldownImage" (a RadialFillRenderer), "energyIcon": paths below the view.
class MiniMergeGeneratorView final : public MiniMergeItemView {
public:
    explicit MiniMergeGeneratorView(platform::scene::ComponentSettings& settings);
    ~MiniMergeGeneratorView() override;

    void Init(std::shared_ptr<MiniMergeFieldItem> item, const platform::render::Sprite* sprite) override;

    // The dial's share of the cooldown gone: clamp01(1 - left / whole), whole
    // being the tuning's cooldown when above 0, else the countdown's own span;
    // a whole of 0 or less is a full dial.
    static float CooldownFill(double leftSeconds, double tuningSeconds, double spanSeconds);

    platform::scene::Node* readyVfx() const { return _readyVfx; }
    platform::scene::Node* cooldownObject() const { return _cooldownObject; }
    MergeScreen::RadialFillRenderer* cooldownImage() const { return _cooldownImage; }
    platform::scene::Node* energyIcon() const { return _energyIcon; }
    bool isEnergyIconAnimating() const { return _energyIconAnimation.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SwitchCooldown(bool isOn);
    void ForceUpdate(const MiniMergeGeneratorItem& generator);
    void HandleCooldown(const MiniMergeGeneratorItem& generator);
    MiniMergeGeneratorItem* generator() const;

    std::string _readyVfxPath, _cooldownObjectPath, _cooldownImagePath, _energyIconPath;
    platform::scene::Node* _readyVfx = nullptr;
    platform::scene::Node* _cooldownObject = nullptr;
    MergeScreen::RadialFillRenderer* _cooldownImage = nullptr;
    platform::scene::Node* _energyIcon = nullptr;
    platform::Vector3 _energyIconScale{1, 1, 1};
    platform::tween::Tween _energyIconAnimation;
    rx::CompositeDisposable _itemSubscriptions;
    rx::SerialDisposable _cooldownFill;
};

} // namespace Orchardy::Scripts::MiniMerge
