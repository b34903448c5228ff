/*
 * Connects the push SDK to the game: once analytics reports Loaded, the service installs a
 * listener and starts messaging, and an opened push ends as a click message on the broker. The
 * listener knows nothing of the service; it reduces a push to a type and a title and hands them to
 * callbacks. Those callbacks hold a plain pointer to the service, so the destructor has to take
 * the listener away.
 */
#include "cloud/notifications/RemotePushNotificationService.h"

#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "core/loading/ILoading.h"
#include "core/reporting/DebugExtension.h"

#include "platform/device/RemotePushes.h"
#include "platform/rx/MessageBroker.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Notifications {

namespace {

// An empty value counts as missing, which lets callers move on to their next source. The result
// points into the map and is valid only as long as that entry lives.
const std::string* NonEmpty(const std::map<std::string, std::string>& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && !it->second.empty() ? &it->second : nullptr;
}

} // namespace

std::string RemotePushListener::ExtractType(const platform::device::PushMessage& message) {
    // An empty "notification_type" with an action of "open_shop" therefore yields "open_shop".
    if (const std::string* type = NonEmpty(message.additionalData, "notification_type")) return *type;
    if (!message.action.empty()) return message.action;
    return "Unknown";
}

std::string RemotePushListener::ExtractTitle(const platform::device::PushMessage& message) {
    for (const char* key : {"title", "gcm.notification.title", "google.notification.title"})
        if (const std::string* title = NonEmpty(message.data, key)) return *title;
    return "";
}

void RemotePushListener::OnPushReceived(const platform::device::PushMessage& message) const {
    // Calling an empty std::function throws, and the service does leave this callback empty.
    if (_onReceived) _onReceived(ExtractType(message));
}

void RemotePushListener::OnPushOpened(const platform::device::PushMessage& message, const std::string&) const {
    if (_onOpened) _onOpened(ExtractType(message), ExtractTitle(message));
}

platform::device::PushListener RemotePushListener::ToSdkListener() const {
    platform::device::PushListener listener;
    // Both lambdas share this copy, so the original may go out of scope, as the local one in
    // StartMessaging does.
    auto self = std::make_shared<RemotePushListener>(*this);
    listener.onReceived = [self](const platform::device::PushMessage& message) { self->OnPushReceived(message); };
    listener.onOpened = [self](const platform::device::PushMessage& message, const std::string& button) {
        self->OnPushOpened(message, button);
    };
    return listener;
}

RemotePushNotificationService::RemotePushNotificationService(platform::device::IRemotePushes& pushes,
                                                             std::shared_ptr<Core::ILoading> analytics, rx::MessageBroker* broker)
    : _pushes(pushes), _analytics(std::move(analytics)), _broker(broker) {
    if (!_broker) throw std::invalid_argument("RemotePushNotificationService needs the game's message broker");
}

RemotePushNotificationService::~RemotePushNotificationService() {
    // The subscription ends first, so that a late Loaded cannot start messaging during
    // destruction.
    _loading.Dispose();
    // The SDK outlives this service: it must not call into it any more.
    if (_started) _pushes.SetListener({});
}

void RemotePushNotificationService::Initialize() {
    try {
        // Caught just below: missing analytics is reported, and messaging then never starts.
        if (!_analytics) throw std::runtime_error("no analytics service");
        _loading = _analytics->loadingState().Subscribe([this](const Core::ELoadingState& state) {
            // Loaded may be reported more than once; only the first may install the listener and
            // start the SDK.
            if (state != Core::ELoadingState::Loaded || _started) return;
            StartMessaging();
        });
    } catch (const std::exception& error) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("remote push initialisation failed: {}", error.what()));
    }
}

void RemotePushNotificationService::StartMessaging() {
    // Set before the SDK calls, so the destructor removes the listener even when Start throws.
    _started = true;
    RemotePushListener listener([this](const std::string& type, const std::string& title) { HandlePushOpened(type, title); }, {});
    // Installed before Start, so a push reported during the start already has a receiver.
    _pushes.SetListener(listener.ToSdkListener());
    _pushes.Start();
}

void RemotePushNotificationService::HandlePushOpened(const std::string& type, const std::string& title) {
    _isAppOpenedFromNotification = true;
    rx::MessageBroker& broker = *_broker;
    broker.Publish(Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage(type, title, false));
}

} // namespace Orchardy::Scripts::Notifications
