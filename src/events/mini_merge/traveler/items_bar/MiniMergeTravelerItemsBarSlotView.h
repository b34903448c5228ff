#pragma once
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarModel.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MiniMerge {
struct MiniMergeItemConfig;
}
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class Image;
class RectTransform;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeTravelerItemsBarSlotViewData {
    const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig* itemConfig = nullptr;
    platform::ui::RectTransform* keyMarker = nullptr;
    // The item's picture, resolved by the bar; none draws a blank slot.
    std::optional<platform::render::Sprite> sprite;
};

// One item of the traveler's chain in the items bar: coloured once found, a
// tinted shadow before, with a padlock while an arrival has not opened it.
//
// Template settings: "icon" (path of the Image), "tintMaterial" (inline
// material of an undiscovered icon), "padlock" (path of an
// AnimatedLockView), "revealParticles" (path of a ParticleSystem),
// "revealEffect" (path of a node switched on for a while after a reveal),
// "revealShrinkScale" (0.5), "revealShrinkDuration" (0.2), "revealGrowDuration"
// (0.25), "revealPunchStrength" (0.25), "revealPunchDuration" (0.5),
// "revealPunchVibrato" (6), "revealPunchElasticity" (0.5),
// "revealEffectDisableDelay" (1).
class MiniMergeTravelerItemsBarSlotView final : public Orchardy::Scripts::Core::InnerView<MiniMergeTravelerItemsBarSlotViewData> {
public:
    using SlotState = MiniMergeTravelerItemsBarModel::SlotState;

    MiniMergeTravelerItemsBarSlotView() = default;
    explicit MiniMergeTravelerItemsBarSlotView(platform::scene::ComponentSettings& settings);

    void Setup(const MiniMergeTravelerItemsBarSlotViewData& data) override;
    void Render(SlotState state, bool isKeyHolder);
    void ShowPadlock();
    void PlayPadlockOpen();
    // The icon shrinks, turns to its colours, grows back and punches: 0.95 s.
    task::Task<void> PlayReveal();

    std::string itemId() const;
    const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig* itemConfig() const { return _data ? _data->itemConfig : nullptr; }
    platform::ui::Image* icon() const { return _icon; }
    Orchardy::Scripts::UI::AnimatedLockView* padlock() const { return _padlock; }
    bool isTinted() const;
    platform::Vector3 iconScale() const { return _iconScale; }
    float revealDuration() const { return _revealShrinkDuration + _revealGrowDuration + _revealPunchDuration; }

protected:
    void Awake() override;

private:
    void Resolve();

    std::string _iconPath, _padlockPath, _particlesPath, _effectPath;
    platform::ui::Image* _icon = nullptr;
    Orchardy::Scripts::UI::AnimatedLockView* _padlock = nullptr;
    platform::particles::ParticleSystem* _revealParticles = nullptr;
    platform::scene::Node* _revealEffect = nullptr;
    std::shared_ptr<platform::render::MaterialInstance> _tintMaterial;
    std::shared_ptr<platform::render::MaterialInstance> _originalMaterial;
    bool _resolved = false;
    float _revealShrinkScale = 0.5f;
    float _revealShrinkDuration = 0.2f;
    float _revealGrowDuration = 0.25f;
    float _revealPunchStrength = 0.25f;
    float _revealPunchDuration = 0.5f;
    int _revealPunchVibrato = 6;
    float _revealPunchElasticity = 0.5f;
    float _revealEffectDisableDelay = 1;
    platform::Vector3 _iconScale{1, 1, 1};
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
