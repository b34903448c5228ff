#pragma once
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeAssetResolver;
class MiniMergeFieldService;
class MiniMergeItemCreator;
} // namespace Orchardy::Scripts::MiniMerge
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerBoardFeeder;
class MiniMergeTravelerEvent;

// The pending stack's controller on the traveler HUD: draws the board prop
// from the run's stack, keeps a count badge over it, and drops one item onto
// the board per tap on the prop, refusing while the stage key waits for the
// door.
//
// Template settings: "collectAnchor" (optional HUD rectangle kept over the
// prop's item), "badgeTemplate" (template key of the count badge, used when
// the view is injected from a container).
class MiniMergePendingStackView final : public Core::InnerView<> {
public:
    using EFace = EPendingStackFace;
    enum class EClickOutcome { Ignored = 0, Locked = 1, Dropped = 2, BoardFull = 3 };

    static constexpr const char* BOARD_FULL_HINT = "Board Full";
    static constexpr const char* _LOCKED_HINT = "Travel through the door first!";
    static constexpr float _SENTENCE_HINT_SECONDS = 2;
    static constexpr float kLandPunch = 0.15f;
    static constexpr float kLandPunchSeconds = 0.2f;

    // The count badge's template and the registry that builds it.
    struct NotifierPrefab {
        std::shared_ptr<const platform::scene::TemplateRegistry> templates;
        std::string key;
    };

    MiniMergePendingStackView();
    explicit MiniMergePendingStackView(platform::scene::ComponentSettings& settings);
    ~MiniMergePendingStackView() override;

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                   std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver> assetResolver,
                   std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeItemCreator> itemCreator,
                   std::shared_ptr<Orders::IHintMessageService> hintMessageService, NotifierPrefab notifierPrefab);

    // The prop lives in the board scene, not under the HUD, so whoever builds
    // both hands it over before the set-up.
    void AssignWorldView(MiniMergePendingStackWorldView* worldView) { _worldView = worldView; }
    // The camera the board is seen through, when the HUD's canvas has none of its own.
    void AssignBoardCamera(const platform::render::OrthographicCamera* camera) { _boardCamera = camera; }

    using Core::InnerView<>::Setup;
    void Setup(std::shared_ptr<MiniMergeTravelerEvent> run);

    static EFace EvaluateFace(int pendingCount, bool hasKey);
    static EClickOutcome EvaluateClick(int pendingCount, bool hasKey, const std::function<bool()>& tryDropOne);

    bool isTapReady() const;
    platform::Vector3 hintWorldPosition() const { return SpawnOrigin(); }

    void Render();
    void UpdatePlacement();
    EClickOutcome HandleStackTap();

    MiniMergePendingStackWorldView* worldView() const { return _worldView.get(); }
    UI::RedNotifier* countNotifier() const { return _countNotifier.get(); }
    platform::ui::RectTransform* collectAnchor() const { return _collectAnchor.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnQueueChanged();
    bool TrySpawnFromStack(const std::string& itemId);
    platform::Vector3 SpawnOrigin() const;
    void ShowHint(const std::string& message, float lifetime);
    void PlaceOver(platform::ui::RectTransform& rect, platform::Vector3 world) const;

    std::string _collectAnchorPath, _badgeTemplate;
    platform::scene::Ref<MiniMergePendingStackWorldView> _worldView;
    platform::scene::Ref<platform::ui::RectTransform> _collectAnchor;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver> _assetResolver;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeItemCreator> _itemCreator;
    std::shared_ptr<Orders::IHintMessageService> _hints;
    NotifierPrefab _notifierPrefab;

    std::shared_ptr<MiniMergeTravelerEvent> _run;
    int _lastQueueCount = 0;
    platform::tween::Tween _landPunch;
    const platform::render::OrthographicCamera* _hudCamera = nullptr;
    const platform::render::OrthographicCamera* _boardCamera = nullptr;
    platform::scene::Ref<platform::ui::RectTransform> _ownRect, _parentRect;
    std::unique_ptr<MiniMergeTravelerBoardFeeder> _feeder;
    platform::scene::Ref<UI::RedNotifier> _countNotifier;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
