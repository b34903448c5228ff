#pragma once
#include "events/coin_craze/ICoinCrazeService.h"

#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "merge_field/model/MergeBonusItemData.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
class PersistentRegistry;
class TimerV2;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

// The record "CoinCrazeService".
struct CoinCrazeSaveData {
    // When the current or last craze ends.
    Core::DateTime coinCrazeFinishDate{};
    // A craze has been started at least once.
    bool isInited = false;
    bool operator==(const CoinCrazeSaveData&) const = default;
};
void to_json(nlohmann::json& json, const CoinCrazeSaveData& save);
void from_json(const nlohmann::json& json, CoinCrazeSaveData& save);

// Granted in minutes by "CoinCraze" rewards: each grant starts the craze or
// prolongs it from its current end. While it runs, merges may drop coins
// next to the merged item, and the tower shows a badge with the countdown.
// Only a fresh start opens the window. The record is written by the save
// service's next pass; activating saves nothing by itself.
class CoinCrazeService final : public ICoinCrazeService,
                               public Core::ManualPersistent<CoinCrazeSaveData>,
                               public di::IInitializable,
                               public di::IDisposable {
public:
    static constexpr const char* _EVENT_ID = "CoinCraze";
    static constexpr const char* kBadgeAddress = "CoinCrazeBadge";
    static constexpr int kBadgePriority = 990;

    struct Dependencies {
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig;
        // None leaves the tower without the badge.
        std::shared_ptr<UI::BadgeService> badgeService;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit CoinCrazeService(Dependencies dependencies);
    ~CoinCrazeService() override;
    CoinCrazeService(const CoinCrazeService&) = delete;
    CoinCrazeService& operator=(const CoinCrazeService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // The items a merge may drop while the craze runs, with their chances.
    static const std::vector<MergeField::MergeBonusItemData>& BonusItems();

    const rx::IReadOnlyReactiveProperty<bool>& isCoinCrazeActive() const override { return _isCoinCrazeActive; }
    Core::ITimer* timer() const override;
    void ActivateCoinCraze(int minutesToAdd) override;

    // Resumes a craze that was running when the app stopped, without its window.
    void Initialize() override;
    void Dispose() override;

    std::optional<CoinCrazeSaveData> GetSave() override { return _saveData; }
    void LoadSave(const CoinCrazeSaveData& save, int saveVersion) override;
    void LoadDefaults() override { _saveData = {}; }

    const CoinCrazeSaveData& saveData() const { return _saveData; }

private:
    void RunCoinCraze(bool openWindow);
    void EndCoinCraze();
    void ShowWindowEnqueue(std::string source);
    static task::Task<void> ShowWindow(std::shared_ptr<Core::IWindowService> windows, std::string source);

    Dependencies _d;
    rx::ReactiveProperty<bool> _isCoinCrazeActive{false};
    std::unique_ptr<Core::TimerV2> _timer;
    CoinCrazeSaveData _saveData;
    rx::CompositeDisposable _disposables;
    rx::Disposable _timerEnd;
    bool _loaded = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
