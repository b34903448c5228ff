#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

class SeasonPassLevelView;

// The track's unlock effects: one aura behind the highest unlocked level's
// medal, and short bursts, rented from a pool, when a level is reached or a
// reward's claim button appears. Bursts off the visible track are not played.
//
// Template settings: "levelAuraTemplate", "slotAuraTemplate" (template keys; the
// burst's root carries a CanvasGroup), "slotAuraRewardScale" (3),
// "slotAuraScaleDuration" (0.6), "slotAuraFadeDuration" (0.2).
class SeasonPassUnlockVfxView final : public Core::InnerView<> {
public:
    explicit SeasonPassUnlockVfxView(platform::scene::ComponentSettings& settings);

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates) { _templates = std::move(templates); }

    using InnerView::Setup;
    // The track's viewport: bursts outside it are skipped.
    void Setup(platform::ui::RectTransform* viewport);

    // Behind the given row's medal; none hides the aura.
    void PlaceLevelAura(SeasonPassLevelView* levelView);
    void PlayLevelUnlock(SeasonPassLevelView& levelView);
    void PlaySlotUnlock(SeasonPassLevelView& levelView, const platform::ui::RectTransform& slotRect);
    // False when the target lies outside the viewport, so nothing played.
    bool PlayBurst(SeasonPassLevelView& levelView, const platform::ui::RectTransform& target, float scale);
    // Under the row, drawn behind its content, centred on the target.
    static void Attach(platform::scene::Node& aura, SeasonPassLevelView& levelView, const platform::ui::RectTransform& target,
                       float scale);
    platform::ui::CanvasGroup* RentSlotAura();
    void ReturnSlotAura(platform::ui::CanvasGroup& aura);

    platform::scene::Node* levelAura() const { return _levelAura.get(); }
    size_t pooledAuras() const { return _slotAuraPool.size(); }
    int playingBursts() const;

private:
    std::string _levelAuraTemplate, _slotAuraTemplate;
    float _slotAuraRewardScale, _slotAuraScaleDuration, _slotAuraFadeDuration;
    platform::scene::Ref<platform::ui::RectTransform> _viewport;
    platform::scene::Ref<platform::scene::Node> _levelAura;
    std::vector<platform::scene::Ref<platform::ui::CanvasGroup>> _slotAuraPool;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
