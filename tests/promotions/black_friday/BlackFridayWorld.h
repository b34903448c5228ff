#pragma once
// The seasonal sale over the promotions' world: the real reward service and
// presentation queue, a stepped loop with its server clock, and a record
// that round-trips through JSON at each restart.
#include "promotions/PromotionsWorld.h"

#include "BlackFridayTestBalance.h"
#include "analytics/messages/special_event/BlackFridayActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/BlackFridayStampReceivedAnalyticMessage.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"

namespace blackfridaytest {

using namespace promotest;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent;

// 2026-12-28 00:00 UTC, a Monday.
inline Core::DateTime Monday() { return *Core::DateTime::FromParts(2026, 12, 28); }
inline Core::DateTime Day(int offset, int hour = 0) {
    return Core::DateTime::Utc(Monday().ticks + (offset * 24LL + hour) * 3600 * Core::DateTime::kTicksPerSecond);
}

inline Calendar::CalendarEventData SaleRun(const std::string& eventId, Core::DateTime start, Core::DateTime end,
                                       std::string configId = BlackFridayPromotionService::CONFIG_ID) {
    Calendar::CalendarEventData run;
    run.eventId = eventId;
    run.featureName = BlackFridayPromotionService::FEATURE_NAME;
    run.configId = std::move(configId);
    run.comingSoonStart = Core::DateTime::Utc(start.ticks - 24LL * 3600 * Core::DateTime::kTicksPerSecond);
    run.startDate = start;
    run.endDate = end;
    return run;
}

// The balance with grand prizes the test ledger pays.
inline nlohmann::json WorldBalance() {
    nlohmann::json balance = ValidBalance();
    balance["stampCard"]["cards"][0]["grandPrize"] = {Reward("SmallPrize", "Instant", 1)};
    balance["stampCard"]["cards"][1]["grandPrize"] = {Reward("BigPrize", "Instant", 1), Reward("BigPrizeGems", "Instant", 2)};
    return balance;
}

struct BlackFridayWorld {
    BlackFridayWorld() {
        // The world's clock starts on Sunday 10:00; the sale's runs start on Monday.
        w.remote->texts[BlackFridayBalance::REMOTE_KEY] = WorldBalance().dump();
        w.remote->switches[BlackFridayPromotionService::ENABLED_KEY] = true;
        w.player->level.SetValue(8);
        w.rig.broker.Receive<Messages::BlackFridayStampReceivedAnalyticMessage>()
            .Subscribe([this](const Messages::BlackFridayStampReceivedAnalyticMessage& m) {
                stamps.push_back(std::to_string(m.stampNumber()) + "/" + std::to_string(m.cardSize()) + " " +
                                 m.sku().value_or("") + (m.isCompleted() ? " full" : "") + " day " + std::to_string(m.day()));
            })
            .AddTo(subscriptions);
        w.rig.broker.Receive<Messages::BlackFridayActivatedAnalyticMessage>()
            .Subscribe([this](const Messages::BlackFridayActivatedAnalyticMessage& m) {
                activations.push_back(std::to_string(m.cardSize()) + " day " + std::to_string(m.day()));
            })
            .AddTo(subscriptions);
    }
    ~BlackFridayWorld() {
        service.reset();
        subscriptions.Clear();
    }

    // The server clock (and the game) forward to `when`.
    void StepTo(Core::DateTime when, double frame = 60.0) {
        while (w.Now().ticks < when.ticks) {
            const double left = static_cast<double>(when.ticks - w.Now().ticks) / Core::DateTime::kTicksPerSecond;
            w.Step(std::min(frame, left), std::min(frame, left));
        }
    }
    void JumpTo(Core::DateTime when) {
        w.Away(std::chrono::seconds((when.ticks - w.Now().ticks) / Core::DateTime::kTicksPerSecond));
    }

    // A new process over the record on disk.
    BlackFridayPromotionService& Start() {
        if (service) {
            disk = nlohmann::json(*service->GetSave());
            // A new process has a new presentation queue; what the old one still held is gone.
            w.queue->Dispose();
            w.queue = std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&w.loop);
            w.queue->Initialize();
            w.queue->Enable();
            w.queue->HandlePreInitEvents();
            w.windows->open.Clear();
        }
        service.reset();
        w.purchases->handlers.clear();
        BlackFridayPromotionService::Dependencies d;
        d.orchestrator = w.queue;
        d.windows = w.windows;
        d.playerProgress = w.player;
        d.save = w.save;
        d.remoteConfig = w.remote;
        d.purchases = w.purchases;
        d.rewards = w.rig.service;
        d.currency = w.wallet;
        d.grantRewards = w.grants;
        d.loop = &w.loop;
        d.broker = &w.rig.broker;
        service = std::make_shared<BlackFridayPromotionService>(std::move(d));
        PromotionsWorld::Restore<BlackFridayPromotionService, BlackFridaySaveData>(*service, disk);
        return *service;
    }

    // A store purchase reported as succeeded.
    void Buy(const std::string& sku = "fennwick.gems.small") {
        ++w.purchases->count;
        w.purchases->succeeded.OnNext(sku);
    }

    PromotionsWorld w;
    std::shared_ptr<BlackFridayPromotionService> service;
    std::optional<nlohmann::json> disk;
    Strings stamps, activations;
    rx::CompositeDisposable subscriptions;
};

} // namespace blackfridaytest
