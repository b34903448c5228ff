#pragma once
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarModel.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
struct MiniMergeItemConfig;
}
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
}
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
}
namespace platform::ui {
class Image;
class RectTransform;
class ScrollRect;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;
class MiniMergeTravelerItemsBarSlotView;

// The traveler's primary chain along the top of the HUD: found items in
// colour, the rest as shadows up to this stage's key (the key marker over
// it, a lock after it), a fill up to the farthest find, the reveal of each
// new find, and the padlocks an arrival on a new stage opens. Reveals and
// the arrival queue up and play one at a time.
//
// Template settings: "isLive" (true), "slotsHost", "scrollRect",
// "progressBar", "keyMarker", "keyMarkerIcon", "lock" (paths), "slotPrefab"
// (a template key), "revealedSignalDelay" (0.3), "scrollEdgeMargin" (150),
// "scrollDuration" (0.5), "arrivalDelay" (1), "arrivalScrollDuration" (0.8),
// "padlockOpenInterval" (0.25), "keyMarkerAppearPunch" (0.3),
// "keyMarkerAppearDuration" (0.35). Construct gives it the templates the
// slot comes from and the sprites of the items.
class MiniMergeTravelerItemsBar final : public Orchardy::Scripts::Core::InnerView<std::shared_ptr<MiniMergeTravelerEvent>> {
public:
    using SlotState = MiniMergeTravelerItemsBarModel::SlotState;
    using ItemConfig = Orchardy::Scripts::MiniMerge::MiniMergeItemConfig;

    MiniMergeTravelerItemsBar() = default;
    explicit MiniMergeTravelerItemsBar(platform::scene::ComponentSettings& settings);

    void Construct(const platform::scene::TemplateRegistry* templates, const platform::render::ISpriteSource* sprites);
    void Setup(const std::shared_ptr<MiniMergeTravelerEvent>& run) override;

    rx::Observable<const ItemConfig*> revealed() const { return _revealed.AsObservable(); }
    bool IsSlotVisible(const std::string& itemId) const { return _model.IsSlotVisible(itemId); }
    void HoldKeyMarker();
    bool TryGetKeyMarkerIcon(platform::render::Sprite& sprite, platform::Vector3& worldPosition) const;

    const MiniMergeTravelerItemsBarModel& model() const { return _model; }
    const std::vector<MiniMergeTravelerItemsBarSlotView*>& slots() const { return _slots; }
    platform::ui::RectTransform* keyMarker() const { return _keyMarker; }
    Orchardy::Scripts::UI::AnimatedLockView* lockView() const { return _lock; }
    Orchardy::Scripts::Core::ProgressBar* progressBar() const { return _progressBar; }
    platform::ui::ScrollRect* scrollRect() const { return _scrollRect; }
    bool isPlayingQueue() const { return _isPlayingQueue; }
    bool isKeyMarkerHeld() const { return _isKeyMarkerHeld; }
    // The fill position (0..1) the bar shows for its frontier slot.
    float EvaluateFillPosition();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Animation = std::function<task::Task<void>()>;

    void Resolve();
    void BuildSlots(const std::vector<const ItemConfig*>& chain);
    void RenderAll();
    void GreetArrival();
    task::Task<void> PlayArrival(int first, int last);
    void HandleDiscovered(const std::string& itemId);
    task::Task<void> PlayDiscovery(std::string itemId);
    void ReleaseKeyMarker();
    task::Task<void> ScrollIntoView(platform::ui::RectTransform& target, float duration);
    float EvaluateScrollShift(platform::ui::RectTransform& target) const;
    void ClampContentX(float& x) const;
    task::Task<void> SetFill(bool animated);
    void CentreOnNext();
    void Queue(Animation animation);
    task::Task<void> PlayQueue();
    MiniMergeTravelerItemsBarSlotView* SlotAt(int position) const;

    std::string _slotsHostPath, _scrollRectPath, _progressBarPath, _keyMarkerPath, _keyMarkerIconPath, _lockPath, _slotPrefab;
    bool _isLive = true;
    float _revealedSignalDelay = 0.3f;
    float _scrollEdgeMargin = 150;
    float _scrollDuration = 0.5f;
    float _arrivalDelay = 1;
    float _arrivalScrollDuration = 0.8f;
    float _padlockOpenInterval = 0.25f;
    float _keyMarkerAppearPunch = 0.3f;
    float _keyMarkerAppearDuration = 0.35f;

    const platform::scene::TemplateRegistry* _templates = nullptr;
    const platform::render::ISpriteSource* _sprites = nullptr;
    platform::ui::RectTransform* _slotsHost = nullptr;
    platform::ui::ScrollRect* _scrollRect = nullptr;
    Orchardy::Scripts::Core::ProgressBar* _progressBar = nullptr;
    platform::ui::RectTransform* _keyMarker = nullptr;
    platform::ui::Image* _keyMarkerIcon = nullptr;
    Orchardy::Scripts::UI::AnimatedLockView* _lock = nullptr;
    bool _resolved = false;

    std::shared_ptr<MiniMergeTravelerEvent> _run;
    MiniMergeTravelerItemsBarModel _model;
    std::vector<MiniMergeTravelerItemsBarSlotView*> _slots;
    bool _isKeyMarkerHeld = false;
    std::set<std::string> _pending;
    std::deque<Animation> _queue;
    bool _isPlayingQueue = false;
    rx::Subject<const ItemConfig*> _revealed;
    task::CancellationTokenSource _lifetime;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
