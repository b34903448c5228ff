/*
 * Turns game state into device notifications. Broker messages keep the brewing orders and the
 * familiar cooldown current, and a pause or quit schedules notices from whatever is pending at
 * that moment. Start-up has a fixed order: wait for the permission answer, register the channel,
 * handle the launch notification, clear old notices, then subscribe. Game moments stay on the
 * server-anchored clock and are converted to the device clock just before sending.
 */
#include "cloud/notifications/LocalPushNotificationService.h"

#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/utils/ProcessRandom.h"
#include "core/time/TimeSpan.h"
#include "merge_screen/tools/pots/OrderCraftingMessage.h"
#include "quests/FamiliarQuestGeneratorCooldownMessage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/LocalNotificationsApi.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

namespace Orchardy::Scripts::Notifications {

namespace {

using Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage;
using MergeScreen::Tools::OrderCraftingMessage;
using Quests::FamiliarQuestGeneratorCooldownMessage;

// The wait that must be exceeded for a notice to be worth sending. It is no offset: the notice
// still fires at the finish itself.
constexpr auto kPotionLeadTime = std::chrono::minutes(20);
constexpr auto kFamiliarLeadTime = std::chrono::minutes(10);

std::function<double()> DefaultRandom() {
    // std::function copies its target, so the engine is shared: copies of the function draw on
    // from one sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(Core::Utils::FreshSeed()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

LocalPushNotificationService::LocalPushNotificationService(Dependencies dependencies)
    : _deps(std::move(dependencies)), _random(_deps.random ? _deps.random : DefaultRandom()) {
    if (!_deps.broker) throw std::invalid_argument("LocalPushNotificationService needs the game's message broker");
    // Gives the date a usable value until LoadSave or LoadDefaults sets it.
    _saveData.GameStartedDate = ServerNow();
}

LocalPushNotificationService::~LocalPushNotificationService() {
    // StartAsync may still be waiting on this token, and its later steps use members of this
    // object. The subscriptions go for the same reason, as their handlers capture this.
    _lifetime.Cancel();
    _subscriptions.Dispose();
}

void LocalPushNotificationService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<LocalPushNotificationService>("LocalPushNotificationService");
}

void LocalPushNotificationService::LoadSave(const LocalPushNotificationSaveData& save, int) { _saveData = save; }

void LocalPushNotificationService::LoadDefaults() { _saveData.GameStartedDate = ServerNow(); }

// Returns without waiting for start-up to finish, since the permission answer may come much later.
void LocalPushNotificationService::Initialize() { Core::DebugExtension::ForgetWithReport(StartAsync()); }

task::Task<void> LocalPushNotificationService::StartAsync() {
    platform::device::ILocalNotifications& notifications = _deps.notifications;
    notifications.RequestPermission();
    try {
        // Any answer ends the wait, a refusal too. The predicate captures the notifications
        // reference and not this.
        co_await task::WaitUntil(
            [&notifications] { return notifications.permission() != platform::device::PermissionStatus::RequestPending; },
            _lifetime.Token(), &_deps.loop);
    } catch (const task::OperationCanceledException&) {
        // Cancelled by the destructor, so leave without touching a member.
        co_return;
    }
    // Whatever the answer: the platform decides what shows.
    notifications.RegisterChannel({CHANNEL_ID, "Fennwick notifications", "Main notification", platform::device::Importance::High});
    // intentData carries the kind's name that Send stored there when the notice was scheduled.
    if (auto launch = notifications.LaunchNotification()) HandleOpenedFromNotification(launch->intentData, launch->title);
    CancelAll();
    // Subscribing comes last, so a pause during the permission wait schedules nothing.
    Subscribe();
}

void LocalPushNotificationService::Subscribe() {
    _pause = _deps.loop.OnPause([this](bool paused) {
        if (paused) ScheduleAll();
        else CancelAll();
    });
    // The loop tells of a quit once.
    _quit = _deps.loop.OnQuit([this] { ScheduleAll(); });
    broker().Receive<OrderCraftingMessage>()
        .Subscribe([this](const OrderCraftingMessage& message) {
            // A failed cache update is logged here and does not travel on to the publisher of the
            // message.
            try {
                // A repeated start for the same order replaces its finish time. Every other status
                // drops the order, and erasing an id that is not there does nothing.
                if (message.status == OrderCraftingMessage::EStatus::Started) _brewingOrders[message.orderId] = message.finishTime;
                else _brewingOrders.erase(message.orderId);
            } catch (const std::exception& error) {
                platform::Log::Error("[LocalPush] brewing cache: {}", error.what());
            }
        })
        .AddTo(_subscriptions);
    broker().Receive<FamiliarQuestGeneratorCooldownMessage>()
        .Subscribe([this](const FamiliarQuestGeneratorCooldownMessage& message) {
            if (message.isStarted) {
                _familiarCooldownEnd = message.cooldownEnd;
                _familiarStageIndex = message.stageIndex;
            } else {
                // The stage index keeps its old value, which does no harm: it is read only while a
                // cooldown end is set.
                _familiarCooldownEnd.reset();
            }
        })
        .AddTo(_subscriptions);
}

void LocalPushNotificationService::ScheduleAll() {
    // A quit can follow a pause with no return in between; without this flag each notice would
    // then be scheduled twice. CancelAll clears it, so the next pause builds the notices anew from
    // current state.
    if (_isNotificationScheduled) return;
    ScheduleDayOne();
    ScheduleEnergyFull();
    SchedulePotions();
    ScheduleFamiliarQuest();
    _isNotificationScheduled = true;
}

void LocalPushNotificationService::CancelAll() {
    // Runs whatever the flag says: at start-up the flag is false, yet notices scheduled by an
    // earlier run may still be waiting.
    _deps.notifications.CancelAll();
    _isNotificationScheduled = false;
}

void LocalPushNotificationService::ScheduleDayOne() {
    const Core::DateTime started = _saveData.GameStartedDate;
    // Both notices belong to the first 24 hours and aim at 22 h and 23 h 30 min after the first
    // run. A first run at 10:00 gives 08:00 and 09:30 on the next day.
    if (ServerNow() - started >= std::chrono::hours(24)) return;
    Send(ELocalNotificationType::FirstRetentionDayOne, {"1 new message", "Get your free gift!", "icon_big_energy"},
         DeviceTimeOf(started + std::chrono::hours(24) - std::chrono::hours(2)));
    Send(ELocalNotificationType::RetentionDayOneV2, {"🎁 FREE GIFT ⚡", "Tap to collect 50 energy!", "icon_big_energy"},
         DeviceTimeOf(started + std::chrono::hours(24) - std::chrono::minutes(30)));
}

void LocalPushNotificationService::ScheduleEnergyFull() {
    if (!_deps.currency) return;
    const int32_t seconds = _deps.currency->energyStorage().GetSecBeforeFull();
    // With zero seconds left there is no moment to announce.
    if (seconds == 0) return;
    // A draw of exactly 0.5 takes the second pair of texts.
    const Texts texts = _random() > 0.5 ? Texts{"You're Fully Charged! ⚡", "Your energy is back to 100%! Time to merge!", "icon_big"}
                                        : Texts{"1 new message ⚡", "Energy Full.", "icon_big"};
    // The storage gives a span and not a server moment, so it is added to the device clock
    // directly, without DeviceTimeOf.
    Send(ELocalNotificationType::EnergyIsFull, texts, DeviceNow() + std::chrono::seconds(seconds));
}

void LocalPushNotificationService::SchedulePotions() {
    // Read once, so that all orders are measured against the same moment.
    const Core::DateTime now = ServerNow();
    for (const auto& [orderId, finish] : _brewingOrders) {
        // An order with exactly 20 minutes left is skipped, while one with 21 gets a notice 21
        // minutes from now. Orders already finished have a negative rest and are skipped here too,
        // so they may stay in the map.
        if (finish - now <= kPotionLeadTime) continue;
        Send(ELocalNotificationType::PotionIsReady, {"⏳ Brewing complete!", "Collect your reward.", "icon_big_cauldron"},
             DeviceTimeOf(finish));
    }
}

void LocalPushNotificationService::ScheduleFamiliarQuest() {
    // The empty check must stand first, as the second half dereferences the optional. A rest of
    // exactly 10 minutes sends nothing.
    if (!_familiarCooldownEnd || *_familiarCooldownEnd - ServerNow() <= kFamiliarLeadTime) return;
    // The stage becomes the end of the icon's name, so it is held to 0 to 3: stage 7 gives
    // "icon_big_familiar_3" and stage -1 gives "icon_big_familiar_0".
    const int stage = std::clamp(_familiarStageIndex, 0, 3);
    Send(ELocalNotificationType::FamiliarQuestGeneratorReady,
         {"🐾 Familiar Quest is waiting!", "Come back and continue your search.", FAMILIAR_ICON_PREFIX + std::to_string(stage)},
         DeviceTimeOf(*_familiarCooldownEnd));
}

void LocalPushNotificationService::Send(ELocalNotificationType type, const Texts& texts,
                                        std::optional<platform::UtcTime> fireTime) {
    if (!fireTime) {
        platform::Log::Warning("[LocalPush] {} falls out of the range of the device clock; it is not scheduled",
                               ToString(type));
        return;
    }
    platform::device::LocalNotification notification;
    notification.channelId = CHANNEL_ID;
    notification.title = texts.title;
    notification.text = texts.text;
    // HandleOpenedFromNotification compares this name in a later run, so changing what ToString
    // returns for a first-day kind would cost the gift of notices already scheduled.
    notification.intentData = std::string(ToString(type));
    notification.fireTime = *fireTime;
    notification.smallIcon = SMALL_ICON;
    notification.largeIcon = texts.largeIcon;
    notification.bigTextStyle = true;
    notification.showInForeground = false;
    _deps.notifications.Schedule(notification);
}

void LocalPushNotificationService::HandleOpenedFromNotification(const std::string& type, const std::string& title) {
    // Nothing sets this back, so it holds for the rest of the run.
    _isAppOpenedFromNotification = true;
    // The gift follows the kind the notification carries, whatever its text.
    if ((type == ToString(ELocalNotificationType::FirstRetentionDayOne) ||
         type == ToString(ELocalNotificationType::RetentionDayOneV2)) &&
        _deps.grants) {
        _deps.grants->PromiseRewards(
            {Rewards::PendingRewardData(Rewards::ERewardType::EnergyCurrency, "EnergyCurrency1", FIRST_DAY_GIFT_ENERGY)});
    }
    // Published for each kind, including an unknown name and a tap that earns no gift. The true
    // marks a local notification; the remote service passes false.
    broker().Publish(PushNotificationClickedAnalyticMessage(type, title, true));
}

// The device's clock and the game's may disagree; the distance to the moment is what counts.
std::optional<platform::UtcTime> LocalPushNotificationService::DeviceTimeOf(Core::DateTime serverMoment) const {
    constexpr Core::TimeSpan kFarthest = std::chrono::days(366);
    // With the server clock at 12:00, a moment of 14:00 and a device clock of 15:30, the notice is
    // set for 17:30 on the device.
    const Core::TimeSpan ahead = serverMoment - ServerNow();
    // This must come before the cast: where system_clock counts nanoseconds in 64 bits, it reaches
    // only some 292 years either way, and a longer span would overflow.
    if (ahead > kFarthest || ahead < -kFarthest) return std::nullopt;
    return DeviceNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(ahead);
}

platform::UtcTime LocalPushNotificationService::DeviceNow() const {
    return _deps.deviceClock ? _deps.deviceClock->UtcNow() : std::chrono::system_clock::now();
}

Core::DateTime LocalPushNotificationService::ServerNow() const {
    return _deps.serverNow ? _deps.serverNow() : Core::ServerTime::UtcNow();
}

rx::MessageBroker& LocalPushNotificationService::broker() const {
    // The constructor refuses a null broker, so no check is needed here.
    return *_deps.broker;
}

} // namespace Orchardy::Scripts::Notifications
