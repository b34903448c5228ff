#pragma once
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPotView.h"

#include "core/behaviour/ReactiveBehavior.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::MergeScreen {
class IPotTableInteraction;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
class IHintService;
class IOrdersPanelView;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class IPotSelector;
class IPotTableService;
class PotData;
class PotView;

// The pot table as a turntable: five pot views round an ellipse, pot i at
// table angle 72 × i, the pot at linear angle 0 in front. Turned by drags and
// flicks, by the two arrows, and by the pot table service's requests; each
// turn's end makes the pot in front the active one. A tap on the table brews,
// claims, or says why nothing happened. Items dropped on it go to the pot cells.
//
// Template settings: "angle", "anglePerDelta", "anglePerInertia",
// "inertiaDurationSec", "angleToSnap", "snapInertiaDurationSec",
// "maxInertiaAngle", "switchToTargetPotSec", "switchToSidePotSec", "offset",
// "radius", "verticalSpreadFactor", "horizontalSpreadFactor", "scaleFactor",
// "startAngle", "minScale", "maxScale", "easeFactor", "potsContainer" (child
// path), "hintMessagesOffset", "potTintColor", "tableSpriteRenderers" (child
// paths). The turns' and the depth's easing are linear.
class PotTableRenderer final : public Core::ReactiveBehavior, public IPotTableRenderer, public IItemCatcher {
public:
    static constexpr int kPotsCount = 5;
    static constexpr float kDegreesPerPot = 72;

    // The table's messages.
    static constexpr const char* kAlreadyBrewed = "Already brewed!";
    static constexpr const char* kPotIsEmpty = "Pot Is Empty";
    static constexpr const char* kPotIsBusy = "Pot Is Busy";
    static constexpr const char* kNothingToCraft = "Nothing To Craft";
    static constexpr const char* kNoPot = "No Pot";
    static constexpr const char* kIncorrectPlacement = "Incorrect Placement";
    static constexpr const char* kPrepareOrderHint = "PrepareOrderHint";

    // All but the service, the selector and the factory may be absent.
    struct Dependencies {
        std::shared_ptr<IPotTableInteraction> interaction;
        std::shared_ptr<IPotTableService> potTableService;
        std::shared_ptr<IPotSelector> potSelector;
        std::shared_ptr<Orders::IHintService> hintService;
        std::shared_ptr<Orders::IHintMessageService> hintMessageService;
        std::shared_ptr<PotView::Factory> potFactory;
        std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState;
        // Absent: claims from a pot go nowhere.
        std::shared_ptr<Orders::IOrdersPanelView> ordersPanelView;
        std::shared_ptr<Story::IStoryService> storyService;
        // Asks the hints to make this context's hints; empty: none.
        std::function<void()> createHints;
        // What unlocks the next locked pot, said when a tap meets one; empty: "No Pot".
        std::function<std::string()> lockedPotHint;
    };

    explicit PotTableRenderer(platform::scene::ComponentSettings& settings);
    ~PotTableRenderer() override;

    void Construct(Dependencies dependencies);

    // A tap on the table (true), or an ingredient that flew back from the table (false).
    void TriggerActivePot(bool isTap);
    void TryClaimFromPot(const PotData& pot);

    // IPotTableRenderer
    IPotView* Item(int posIndex) override;
    SortingData SetSortingLayer(const std::string& layerName, int order) override;
    void SetSortingLayer(const SortingData& originalSortingData) override;
    platform::scene::Node& transform() override { return node(); }

    PotView* PotAt(int posIndex) const;
    bool isRotating() const;
    float angle() const { return _angle; }
    // Degrees of turn per unit of release velocity.
    float anglePerInertia() const { return _anglePerInertia; }
    platform::scene::Node* potsContainer() const { return _potsContainer; }

    // ⌊WrapAngle(a) / 72⌋, or −1 at 5 and beyond.
    static int AngleToIndex(float angle);
    // round(a / 72) × 72 with halves to the even neighbour.
    static float RestAngle(float angle);

    // The turns, as the interaction's streams drive them.
    void SwitchToPot(int index, bool isImmediate);
    void HandleTableRotating(float delta);
    void HandleTableRotated(float velocity);
    void HandleRotateTableToDirection(int side);
    void SetAngle(float angle);

protected:
    void Awake() override;
    void Start() override;

private:
    void Begin();
    void CreatePot(const std::shared_ptr<PotData>& pot);
    void RotateToFixedPotAngle(float target, float duration, bool isKillPrevious);
    void KillTurn(bool complete);
    void CooldownHint();
    void ShowMessage(const char* message);
    void ShowLockedPotMessage();
    bool IsUnlockedAt(int index) const;
    int ActiveIndex() const;

    float _angle;
    float _anglePerDelta, _anglePerInertia, _inertiaDurationSec, _angleToSnap, _snapInertiaDurationSec, _maxInertiaAngle;
    float _switchToTargetPotSec, _switchToSidePotSec;
    platform::Vector3 _offset;
    float _radius, _verticalSpreadFactor, _horizontalSpreadFactor, _scaleFactor, _startAngle, _minScale, _maxScale,
        _easeFactor;
    platform::tween::Ease _inertiaEase = platform::tween::Ease::Linear;
    platform::tween::Ease _depthEase = platform::tween::Ease::Linear;
    std::string _potsContainerPath;
    std::vector<std::string> _tableSpritePaths;
    platform::Vector3 _hintMessagesOffset;
    platform::Color _potTintColor;

    std::array<PotView*, kPotsCount> _pots{};
    platform::scene::Node* _potsContainer = nullptr;
    std::vector<platform::view::SpriteRenderer*> _tableSpriteRenderers;
    Dependencies _d;
    platform::tween::Tween _tweener;
    bool _startCalled = false;
    bool _started = false;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
