#pragma once
#include "merge_screen/animation/EffectPool.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class Node;
class TemplateRegistry;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::Core {
class AnimationSettings;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class HexCell;
class IMergeFieldAnimationConfig;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
class ICurrencyView;
template <typename T>
class CollectCurrencyAnimator;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotView;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemView;
class MergeItemsVfx;
class NewGeneratorVfx;

// The merge screen's one animation service for field items and their
// effects: flights into cells, produced items with their landing burst and
// label, merge results with the pooled merge burst, the flask, the drag
// chase, the new-generator reveal, currency flights, pings and the three
// booster sequences. It keeps no game state: it animates the views and
// cells it is handed and returns at once, or gives the caller a tween,
// sequence or task to wait on.
class MergeFieldAnimator final : public di::IInitializable, public di::IDisposable {
public:
    using Callback = std::function<void()>;
    using Anchors = std::map<std::string, platform::scene::Ref<platform::scene::Node>>;

    struct Dependencies {
        const MergeField::IMergeFieldAnimationConfig* config = nullptr;
        // How currency icons appear and fly; the field's own settings.
        const UI::ICollectablesAnimationConfig* collectablesConfig = nullptr;
        // Absent: produced items and new generators show no label.
        Orders::IHintMessageService* hintMessageService = nullptr;
        // Absent: currency flights stop only with their own tokens.
        const Core::Scenes::ISceneService* sceneService = nullptr;
        const platform::scene::TemplateRegistry* templates = nullptr;
        // Where the effects live; the screen's root, so they sit beside the field, not in it.
        platform::scene::Node* effectsParent = nullptr;
        std::shared_ptr<platform::Random> random;
    };

    static constexpr int _POOL_PREWARM_COUNT = 5;
    static constexpr const char* kSuperText = "Super!";
    static constexpr const char* kIncredibleText = "Incredible!";
    static constexpr const char* kNewText = "NEW!";

    explicit MergeFieldAnimator(Dependencies dependencies);
    ~MergeFieldAnimator() override;
    MergeFieldAnimator(const MergeFieldAnimator&) = delete;
    MergeFieldAnimator& operator=(const MergeFieldAnimator&) = delete;

    void Initialize() override;
    void Dispose() override;

    // The view's world x and y go to the point's; z stays.
    static platform::tween::Tween MoveItemToPos(ItemView& view, platform::Vector3 position, float duration,
                                                platform::tween::Ease ease);
    static platform::tween::Tween MoveItemToPos(ItemView& view, platform::Vector3 position,
                                                const Core::AnimationSettings& settings);
    // Follows the target while it moves; keeps the view's z.
    platform::tween::Tween MoveItemToRectTransform(ItemView& view, platform::scene::Node& target, Callback onArrived,
                                                   float duration, platform::tween::Ease ease);

    void FlyToCell(ItemView& view, const MergeField::HexCell& toCell, const MergeField::HexCell* fromCell = nullptr,
                   Callback onArrived = {});
    // Ends right after `onArrived`, or when the move stops because the view
    // was destroyed (then `onArrived` does not run): a caller awaiting it in
    // a locked scope always gets its input back.
    task::Task<void> FlyToCellAsync(ItemView& view, const MergeField::HexCell& toCell,
                                    const MergeField::HexCell* fromCell = nullptr, Callback onArrived = {});
    void GeneratedFlyToCell(const std::shared_ptr<MergeField::FieldItem>& item, ItemView& view,
                            const MergeField::HexCell& toCell, float z, const MergeField::HexCell* fromCell = nullptr,
                            Callback onArrived = {});
    void PlayGeneratedItemLanded(const std::shared_ptr<MergeField::FieldItem>& item, platform::Vector3 position);
    void FedToFlask(ItemView& view, platform::Vector3 position, Callback onArrived = {});
    void FollowPointer(ItemView& view, platform::Vector3 position);
    void AppearMergeResult(const std::shared_ptr<MergeField::FieldItem>& targetItem, ItemView& view,
                           Callback onComplete = {});
    void PlayMergeVfx(const std::shared_ptr<MergeField::FieldItem>& targetItem, platform::Vector3 position);

    task::Task<void> PlayNewGeneratorEffect(ItemView& oldView, ItemView& newView);
    task::Task<void> PlayNewGeneratorEffect(platform::Vector3 startPosition, ItemView& newView);
    // An absent or destroyed old view plays the landing reveal from the start position.
    task::Task<void> PlayNewGeneratorEffect(ItemView* oldView, ItemView& newView, platform::Vector3 startPosition);

    void MoveItemToCurrency(ItemView& view, int amount, int sortingLayerId, const platform::render::Sprite* sprite,
                            UI::ICurrencyView* target, std::function<void(int)> onAdded, task::CancellationToken ct,
                            float spreadFactor, float scale, float endScale, bool collapseToSingleIcon);

    void PingItem(ItemView& view);
    void PingBoosterTarget(ItemView& view);
    // Each view in turn to the point's x and y over 0.3 s, `perItem` as each arrives.
    platform::tween::Sequence MoveOneByOneToPos(const std::vector<ItemView*>& views, platform::Vector3 position,
                                                std::function<void(ItemView&)> perItem = {});

    // The booster sequences; each is tied to the booster's view.
    platform::tween::Sequence SplitItem(ItemView& boosterView, ItemView& itemToSplitView, ItemView& itemView0,
                                        ItemView& itemView1, const MergeField::HexCell& cell0,
                                        const MergeField::HexCell& cell1);
    platform::tween::Sequence CloneItem(ItemView& boosterView, ItemView& itemToCloneView,
                                        const MergeField::HexCell& itemToCloneCell, ItemView& cloneView,
                                        const MergeField::HexCell& cloneCell, const Anchors& anchors);
    platform::tween::Sequence ApplyBrewSkipper(ItemView& boosterView, Tools::IPotView& potView);

    // Where a floating label stands above an item.
    static platform::Vector3 hitToCellOffset() { return {0, 0.5f, 0}; }
    static platform::Vector3 CellPosition(const MergeField::HexCell& cell);

    // For tests and diagnostics.
    const EffectPool<platform::particles::ParticleSystem>* generatedItemPsPool() const { return _generatedItemPsPool.get(); }
    const EffectPool<MergeItemsVfx>* mergeItemsVfxPool() const { return _mergeItemsVfxPool.get(); }
    NewGeneratorVfx* newGeneratorVfx() const { return _newGeneratorVfx.get(); }
    bool isDisposed() const { return _disposed; }

private:
    using IconAnimator = UI::CollectCurrencyAnimator<platform::view::SpriteRenderer>;

    static void CompleteTweens(ItemView& view);
    platform::scene::Node* Instantiate(const std::string& address) const;
    platform::tween::Tween ClosingFlight(ItemView& view, const MergeField::HexCell& cell) const;
    static task::Task<void> FlyCurrency(IconAnimator* animator, platform::Vector3 from, UI::ICurrencyView* target,
                                        int amount, int sortingLayerId, const platform::render::Sprite* sprite,
                                        std::function<void(int)> onAdded, task::CancellationToken ct,
                                        float spreadFactor, float scale, float endScale, bool collapse);
    void ShowLabel(const char* text, platform::Vector3 position, int type, float lifetime) const;

    const MergeField::IMergeFieldAnimationConfig& _config;
    Orders::IHintMessageService* _hintMessageService;
    const Core::Scenes::ISceneService* _sceneService;
    const platform::scene::TemplateRegistry* _templates;
    platform::scene::Ref<platform::scene::Node> _effectsParent;
    std::shared_ptr<platform::Random> _random;
    std::unique_ptr<IconAnimator> _currencyAnimator;
    std::unique_ptr<EffectPool<platform::particles::ParticleSystem>> _generatedItemPsPool;
    std::unique_ptr<EffectPool<MergeItemsVfx>> _mergeItemsVfxPool;
    platform::scene::Ref<NewGeneratorVfx> _newGeneratorVfx;
    std::optional<task::CancellationTokenSource> _cts;
    task::CancellationToken _ct = task::CancellationToken::None();
    rx::Disposable _sceneCancellation;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::MergeScreen
