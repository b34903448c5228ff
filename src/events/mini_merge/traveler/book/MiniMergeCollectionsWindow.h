/*
 * Declares the book window's entry points and the state it keeps between them. The constructor
 * takes the template settings, Construct the services, and Setup a data struct that adds no fields
 * of its own. Slot views come in through OnSlotClaim, while the payout flows are static tasks that
 * receive a Ref to the window, a PaidFlow by value and shared reward promises. A flow can
 * therefore hold its promises without the window's members, but has to check the Ref before it
 * touches the window.
 */
#pragma once
#include "events/mini_merge/traveler/book/MiniMergeCollectionBook.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindowData.h"
#include "rewards/records/RewardData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class ProgressBar;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardPromise;
class IRewardService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::UI {
class AutoShowCurrencyBarView;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Forward declarations are enough here because the window holds these types through Ref and smart
// pointers; code that calls their methods needs the full headers.
class MiniMergeBookGlow;
class MiniMergeCollectionsSectionView;
class MiniMergeTravelerEvent;
class MiniMergeUiBurst;

// The traveler run's collection book: the player claims found items slot
// by slot, and the window pays a section's bundle and the book's grand
// reward by itself once everything below them is claimed. One claim at a
// time; while a bundle or the grand reward is paid nothing else is claimed
// and the window cannot be closed. Rewards already recorded are granted even
// when the window goes first.
//
// Template settings: those of WindowWithCloseButton; "currenciesBar", "sectionsRoot", "grandRoot", "grandRewardView",
// "grandProgressBar", "claimBurst", "grandCheck", "grandAura", "grandGlow" (node paths); "sectionTemplate" (template key).
class MiniMergeCollectionsWindow final : public Core::WindowWithCloseButton<MiniMergeCollectionsWindowData> {
public:
    static constexpr const char* BUNDLE_CONTAINER_PREFIX = "MiniMergeBookRewards_";
    static constexpr const char* CURRENCY_TYPES[] = {"Currency", "CoinCurrency", "EnergyCurrency", "GemCurrency"};

    struct Section {
        // Not owned: the section this points to must outlive the entry, so replacing the book's
        // data means rebuilding these entries too.
        const MiniMergeCollectionSection* config = nullptr;
        platform::scene::Ref<MiniMergeCollectionsSectionView> view;
    };

    explicit MiniMergeCollectionsWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<MiniMergeCollectionsWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // The broker defaults to null and is a raw pointer, so it needs a null check before use and
    // must outlive the window. The other dependencies are shared and stay alive as long as the
    // window holds them.
    void Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent, std::shared_ptr<Rewards::IRewardService> rewardService,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService,
                   std::shared_ptr<Core::ISaveService> saveService, std::shared_ptr<const platform::scene::TemplateRegistry> templates,
                   rx::MessageBroker* broker = nullptr);

    void Setup(const MiniMergeCollectionsWindowData& data) override;

    // What a slot view calls with its item and the screen point of its centre.
    void OnSlotClaim(const std::string& itemId, platform::Vector2 from);

    static bool IsCurrencyType(const std::string& type);

    const std::vector<Section>& sections() const { return _sections; }
    // Mind the names: book() returns _collectionBook, while the member called _book is returned by
    // evaluated().
    const MiniMergeCollectionBook& book() const { return _collectionBook; }
    const MiniMergeTravelerCollectionsState::Book& evaluated() const { return _book; }
    bool isClaiming() const { return _isClaiming; }
    bool isAnimationLocked() const { return _isAnimationLocked; }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    // This and the other node accessors return null until the node has been found, so callers have
    // to check.
    platform::scene::Node* sectionsRoot() const { return _sectionsRoot; }
    platform::scene::Node* grandRoot() const { return _grandRoot; }
    platform::scene::Node* grandCheck() const { return _grandCheck; }
    platform::scene::Node* grandAura() const { return _grandAura; }
    MiniMergeBookGlow* grandGlow() const { return _grandGlow.get(); }
    Rewards::RewardViewHolder* grandRewardView() const { return _grandRewardView.get(); }
    Core::ProgressBar* grandProgressBar() const { return _grandProgressBar.get(); }
    // Tells only that a burst object exists, not that it is playing.
    bool hasBurst() const { return _burst != nullptr; }

protected:
    void Awake() override;

private:
    // What one payout covers, handed to the flow by value so that later changes to the window's
    // members cannot alter it. With isGrandPaid left false it describes bundles alone.
    struct PaidFlow {
        std::vector<Rewards::RewardData> bundleRewards;
        std::vector<platform::scene::Ref<MiniMergeCollectionsSectionView>> paidSections;
        bool isGrandPaid = false;
    };

    void BuildSections();
    void SetupGrand();
    void Render();
    bool AutoClaimDue();
    void PaySlotReward(const MiniMergeCollectionRow& row, platform::Vector2 from);
    void Save();
    // The promise is shared, so a flow that holds a copy keeps it alive after the window is
    // destroyed.
    std::shared_ptr<Rewards::IRewardPromise> RegisterReward(const Rewards::RewardData& reward) const;
    void RebuildSectionsLayout();

    // Static, with every argument taken by value, so nothing in the signature ties the flow to the
    // window's lifetime. The burst is weak: the flow does not keep it alive and must lock it and
    // accept an empty result.
    static task::Task<void> PlayPaidFlow(platform::scene::Ref<MiniMergeCollectionsWindow> self, PaidFlow flow,
                                         std::shared_ptr<Rewards::IRewardPromise> bundlePromise,
                                         std::shared_ptr<Rewards::IRewardPromise> grandPromise, std::weak_ptr<MiniMergeUiBurst> burst);
    static task::Task<void> RunPaidFlow(platform::scene::Ref<MiniMergeCollectionsWindow> self, PaidFlow flow,
                                        std::shared_ptr<Rewards::IRewardPromise> bundlePromise,
                                        std::shared_ptr<Rewards::IRewardPromise> grandPromise, std::weak_ptr<MiniMergeUiBurst> burst);
    // Takes no PaidFlow, so it knows nothing of the bundles and works from the grand promise
    // alone.
    static task::Task<void> PlayGrandFlow(platform::scene::Ref<MiniMergeCollectionsWindow> self,
                                          std::shared_ptr<Rewards::IRewardPromise> grandPromise, std::weak_ptr<MiniMergeUiBurst> burst);
    // Needs only the promise, so it can run to its end with no window left.
    static task::Task<void> GrantAndWait(std::shared_ptr<Rewards::IRewardPromise> promise);
    static task::Task<void> Quietly(task::Task<void> task);

    std::string _currenciesBarPath, _sectionsRootPath, _grandRootPath, _grandRewardViewPath, _grandProgressBarPath, _claimBurstPath,
        _grandCheckPath, _grandAuraPath, _grandGlowPath, _sectionTemplate;
    platform::scene::Ref<UI::AutoShowCurrencyBarView> _currenciesBar;
    // A plain pointer, like the other nodes below: unlike a Ref, it cannot tell that its node has
    // been destroyed.
    platform::scene::Node* _sectionsRoot = nullptr;
    platform::scene::Node* _grandRoot = nullptr;
    platform::scene::Ref<Rewards::RewardViewHolder> _grandRewardView;
    platform::scene::Ref<Core::ProgressBar> _grandProgressBar;
    // A scene node, not to be confused with _burst, the object whose weak pointer goes to the
    // payout flows.
    platform::scene::Node* _claimBurst = nullptr;
    platform::scene::Node* _grandCheck = nullptr;
    platform::scene::Node* _grandAura = nullptr;
    platform::scene::Ref<MiniMergeBookGlow> _grandGlow;

    std::shared_ptr<MiniMergeTravelerEvent> _travelerEvent;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardPresenterService;
    std::shared_ptr<Core::ISaveService> _saveService;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    rx::MessageBroker* _broker = nullptr;

    bool _isClaiming = false;
    bool _isAnimationLocked = false;
    bool _isGrandBarPainted = false;
    bool _isGrandMarkHeld = false;
    // Members are destroyed in reverse order, so _sections, with its raw config pointers, goes
    // before this book. Keep the book declared first.
    MiniMergeCollectionBook _collectionBook;
    std::vector<Section> _sections;
    MiniMergeTravelerCollectionsState::Book _book;
    // The window's own strong reference; since the flows take weak ones, resetting it can end the
    // burst while a flow is still running.
    std::shared_ptr<MiniMergeUiBurst> _burst;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
