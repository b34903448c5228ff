#pragma once
#include "merge_field/model/EEnergySpendMode.h"
#include "merge_screen/views/ItemView.h"

#include "platform/render/Sprite.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/tween/Tween.h"

#include <map>

namespace Orchardy::Scripts::MergeField {
class GeneratorFieldItem;
}

namespace Orchardy::Scripts::MergeScreen {

class RadialFillRenderer;

// A generator's view: ready glow while it can be tapped, the cooldown dial
// while it recharges, and the energy icon of the current spend mode while a
// tap costs energy. Asleep (on a closed cell) it shows none of them.
//
// Template settings, besides ItemView's: "readyVfx", "cooldownObject",
// "cooldownImage" (a RadialFillRenderer), "energyIcon" (a SpriteRenderer):
// paths below the view; "energyModeSprites": {"Default": name, "X2": name,
// "X4": name} in the view sprites.
class ItemGeneratorView final : public ItemView {
public:
    ItemGeneratorView(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);
    ~ItemGeneratorView() override;

    void Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite) override;

    platform::scene::Node* readyVfx() const { return _readyVfx; }
    platform::scene::Node* cooldownObject() const { return _cooldownObject; }
    RadialFillRenderer* cooldownImage() const { return _cooldownImage; }
    platform::view::SpriteRenderer* energyIcon() const { return _energyIcon; }
    bool isEnergyIconAnimating() const { return _energyIconAnimation.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

public:
    void ResetForPool() override;

protected:

private:
    void SwitchCooldown(bool isOn);
    void ForceUpdate(const MergeField::GeneratorFieldItem& generator);
    void HandleCooldown(const MergeField::GeneratorFieldItem& generator);
    void HandleSleepMode(bool isSleeping);
    void HandleEnergyMode(MergeField::EEnergySpendMode mode);
    void PlayEnergyIconAnimation();
    void StopEnergyIconAnimation();
    MergeField::GeneratorFieldItem* generator() const;

    std::string _readyVfxPath, _cooldownObjectPath, _cooldownImagePath, _energyIconPath;
    std::map<MergeField::EEnergySpendMode, platform::render::Sprite> _energyModeSprites;
    platform::scene::Node* _readyVfx = nullptr;
    platform::scene::Node* _cooldownObject = nullptr;
    RadialFillRenderer* _cooldownImage = nullptr;
    platform::view::SpriteRenderer* _energyIcon = nullptr;
    platform::Vector3 _energyIconScale{1, 1, 1};
    platform::tween::Tween _energyIconAnimation;
    rx::CompositeDisposable _itemSubscriptions;
    rx::SerialDisposable _cooldownFill;
};

} // namespace Orchardy::Scripts::MergeScreen
