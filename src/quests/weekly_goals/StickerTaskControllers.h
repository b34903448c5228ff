/*
 * Defines a family of weekly task controllers that share one subscription to granted stickers and
 * differ in what they count. The base class passes each granted list to the virtual Count() and
 * reports the result under the kind given by type(). The star controllers add one more layer, in
 * which a template supplies the star number and the kind.
 */
#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

#include "collections/model/StickerStates.h"

namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}

namespace Orchardy::Scripts::Quests {

// Follows the stickers each opened pack grants, new and duplicate alike.
class StickerTaskControllerBase : public WeeklyGoalsTaskControllerBase {
public:
    StickerTaskControllerBase(std::shared_ptr<IWeeklyGoalsService> service,
                              std::shared_ptr<Collections::IStickerCollectionService> stickers)
        : WeeklyGoalsTaskControllerBase(std::move(service)), _stickers(std::move(stickers)) {}

protected:
    // What one pack adds; reported when above 0, or always when `ReportsZero`.
    virtual int32_t Count(const Collections::StickerStateList& stickers) const = 0;
    // Left false, a pack without a matching sticker causes no report at all.
    virtual bool ReportsZero() const { return false; }

private:
    // Final, so a new sticker task can vary only the counting and the zero rule, not the
    // subscription.
    void OnActivate() final;

    std::shared_ptr<Collections::IStickerCollectionService> _stickers;
};

// Counts the whole list by its size, whatever the rarity of its stickers.
class CollectStickersTaskController final : public StickerTaskControllerBase {
public:
    using StickerTaskControllerBase::StickerTaskControllerBase;
    // Each concrete class disposes in its own destructor, since Count() is pure virtual in the
    // base and has no implementation left to call once the derived part is destroyed.
    ~CollectStickersTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::CollectStickers; }

protected:
    int32_t Count(const Collections::StickerStateList& stickers) const override {
        return static_cast<int32_t>(stickers.size());
    }
    // Even an empty list is passed on, as a report of 0.
    bool ReportsZero() const override { return true; }
};

// Counts by sticker type alone, so one golden sticker can also advance the task for its star
// number.
class CollectGoldenStickersTaskController final : public StickerTaskControllerBase {
public:
    using StickerTaskControllerBase::StickerTaskControllerBase;
    ~CollectGoldenStickersTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::CollectGoldenStickers; }

protected:
    int32_t Count(const Collections::StickerStateList& stickers) const override;
};

// Stickers of exactly `requiredStars` stars.
class CollectNStarStickersTaskControllerBase : public StickerTaskControllerBase {
public:
    using StickerTaskControllerBase::StickerTaskControllerBase;
    virtual int32_t requiredStars() const = 0;

protected:
    int32_t Count(const Collections::StickerStateList& stickers) const override;
};

// Stars and Kind are independent arguments and nothing checks that they agree, so the aliases
// below keep each pair together: <3, Collect3StarStickers> counts three-star stickers and reports
// them as that kind.
template <int32_t Stars, EWeeklyGoalsTaskType Kind>
class CollectStarStickersTaskController final : public CollectNStarStickersTaskControllerBase {
public:
    using CollectNStarStickersTaskControllerBase::CollectNStarStickersTaskControllerBase;
    ~CollectStarStickersTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return Kind; }
    int32_t requiredStars() const override { return Stars; }
};

using Collect1StarStickersTaskController = CollectStarStickersTaskController<1, EWeeklyGoalsTaskType::Collect1StarStickers>;
using Collect2StarStickersTaskController = CollectStarStickersTaskController<2, EWeeklyGoalsTaskType::Collect2StarStickers>;
using Collect3StarStickersTaskController = CollectStarStickersTaskController<3, EWeeklyGoalsTaskType::Collect3StarStickers>;
using Collect4StarStickersTaskController = CollectStarStickersTaskController<4, EWeeklyGoalsTaskType::Collect4StarStickers>;
using Collect5StarStickersTaskController = CollectStarStickersTaskController<5, EWeeklyGoalsTaskType::Collect5StarStickers>;

} // namespace Orchardy::Scripts::Quests
