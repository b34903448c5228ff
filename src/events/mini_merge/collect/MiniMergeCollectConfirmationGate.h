#pragma once
#include "mini_merge/service/IMiniMergeCollectHooks.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::Core {
class ILocalizationRepository;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeAssetResolver;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeConfirmationPrompt;
class MiniMergeSharedData;

// Asks before a consumable is collected, since merging it on pays more; the
// last level of a chain is collected at once. The answer applies only to
// the item it was asked for, and only while that item still stands there.
class MiniMergeCollectConfirmationGate final : public Orchardy::Scripts::MiniMerge::IMiniMergeCollectGate {
public:
    static constexpr const char* OPEN_SOURCE = "mini_merge_collect_item";
    using SharedData = std::function<const MiniMergeSharedData*()>;

    MiniMergeCollectConfirmationGate(std::shared_ptr<MiniMergeConfirmationPrompt> prompt, const Core::ILocalizationRepository* localization,
                                     std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver> assetResolver,
                                     SharedData sharedData,
                                     std::shared_ptr<const Orchardy::Scripts::MiniMerge::IMiniMergeCollectValueSource> collectValueSource);

    void RequestCollect(Orchardy::Scripts::MiniMerge::MiniMergeCell& cell,
                        const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>& item,
                        std::function<void()> approve) override;

private:
    std::shared_ptr<MiniMergeConfirmationPrompt> _prompt;
    const Core::ILocalizationRepository* _localization;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver> _assetResolver;
    SharedData _sharedData;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IMiniMergeCollectValueSource> _collectValueSource;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
