/*
 * Turns the state of the local services into debug console options. The constructor runs each Add
 * step once, and a step passes over a service whose pointer is null. Fixed options keep their
 * handles in handles_ for the life of the object, while answer buttons sit in answers_ under their
 * transaction id and go once one is pressed. The option callbacks hold raw pointers to the
 * services and read or change them at the time of the call.
 */
#include "platform/debug_console/StandInOptions.h"

#include "platform/ads/LocalAdMediation.h"
#include "platform/device/AppRelaunch.h"
#include "platform/device/EmlMailIntent.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/LocalReachability.h"
#include "platform/device/LocalRemotePushes.h"
#include "platform/device/UrlOpener.h"
#include "platform/store/LocalStore.h"

namespace platform::debug_console {

namespace {

constexpr const char* kFaults = "Faults";

// A fault enum as a choice of its names; enums count 0..count-1.
template <class Fault, class Owner>
OptionRegistry::Handle AddFault(OptionRegistry& registry, const std::string& label, int count, Owner* owner) {
    // The position in the list is the enum value, in both directions: for RelaunchFault the list
    // is None, ExecFails, so picking index 1 sets ExecFails. The unqualified ToString is found
    // through the enum's own namespace, so a new fault enum needs its ToString declared there.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(ToString(static_cast<Fault>(i)));
    return registry.AddChoice(
        kFaults, label, std::move(names), [owner] { return static_cast<int>(owner->fault()); },
        [owner](int i) { owner->SetFault(static_cast<Fault>(i)); });
}

} // namespace

StandInOptions::StandInOptions(OptionRegistry& registry, const StandIns& standIns) : registry_(registry), standIns_(standIns) {
    AddFaults();
    AddStore();
    AddAds();
    AddDevice();
}

void StandInOptions::AddFaults() {
    const StandIns& s = standIns_;
    if (s.store) Keep(AddFault<store::StoreFault>(registry_, "Store", store::kStoreFaultCount, s.store));
    if (s.ads) Keep(AddFault<ads::AdsFault>(registry_, "Ads", ads::kAdsFaultCount, s.ads));
    if (s.reachability) Keep(AddFault<device::ReachabilityFault>(registry_, "Network", device::kReachabilityFaultCount, s.reachability));
    if (s.notifications)
        Keep(AddFault<device::NotificationFault>(registry_, "Notifications", device::kNotificationFaultCount, s.notifications));
    if (s.pushes) Keep(AddFault<device::PushFault>(registry_, "Push", device::kPushFaultCount, s.pushes));
    if (s.mail) Keep(AddFault<device::MailFault>(registry_, "Mail", device::kMailFaultCount, s.mail));
    if (s.urls) Keep(AddFault<device::UrlFault>(registry_, "Links", device::kUrlFaultCount, s.urls));
    if (s.relaunch) Keep(AddFault<device::RelaunchFault>(registry_, "Relaunch", device::kRelaunchFaultCount, s.relaunch));
}

void StandInOptions::AddStore() {
    store::LocalStore* st = standIns_.store;
    if (!st) return;
    Keep(registry_.AddToggle(
        "Store", "Ask before each purchase", [st] { return st->confirmationMode() == store::ConfirmationMode::AskPlayer; },
        [st](bool ask) { st->SetConfirmationMode(ask ? store::ConfirmationMode::AskPlayer : store::ConfirmationMode::Auto); }));
    // Prompts and deferred orders that were already waiting get their buttons here; the
    // subscriptions below are for those that come later.
    for (const auto& prompt : st->prompts()) AddPrompt(prompt.transactionId, prompt.product.definition.id);
    for (const auto& order : st->deferredOrders()) AddDeferred(order.transactionId, order.productId());
    // The callback adds to answers_ through `this`. subscriptions_ is the last member declared, so
    // it is destroyed before answers_ and handles_.
    st->onPromptOpened()
        .Subscribe([this](const store::PurchasePrompt& p) { AddPrompt(p.transactionId, p.product.definition.id); })
        .AddTo(subscriptions_);
    st->onPurchaseDeferred().Subscribe([this](const store::Order& o) { AddDeferred(o.transactionId, o.productId()); }).AddTo(subscriptions_);
}

void StandInOptions::AddPrompt(const std::string& tx, const std::string& productId) {
    store::LocalStore* st = standIns_.store;
    // Each button holds a copy of this closure with its own tx, since the reference parameter is
    // not valid once AddPrompt has returned.
    auto answer = [this, st, tx](bool approve) {
        st->AnswerPrompt(tx, approve);
        answers_.erase(tx);  // removes both buttons, the pressed one too
    };
    auto& handles = answers_[tx];
    // The transaction id in the label keeps two purchases of one product apart, because options
    // are looked up by category and label.
    handles.push_back(registry_.AddButton("Store", "Approve " + productId + " (" + tx + ")", [answer] { answer(true); }));
    handles.push_back(registry_.AddButton("Store", "Decline " + productId + " (" + tx + ")", [answer] { answer(false); }));
}

void StandInOptions::AddDeferred(const std::string& tx, const std::string& productId) {
    store::LocalStore* st = standIns_.store;
    // Filed under the transaction id like the prompt buttons, so erasing that key takes the option
    // away after the approval.
    answers_[tx].push_back(registry_.AddButton("Store", "Approve deferred " + productId + " (" + tx + ")", [this, st, tx] {
        st->ApproveDeferred(tx);
        answers_.erase(tx);
    }));
}

void StandInOptions::AddAds() {
    ads::LocalAdMediation* a = standIns_.ads;
    if (!a) return;
    Keep(registry_.AddToggle(
        "Ads", "Ask for consent", [a] { return a->consentMode() == ads::ConsentMode::AskPlayer; },
        [a](bool ask) { a->SetConsentMode(ask ? ads::ConsentMode::AskPlayer : ads::ConsentMode::Auto); }));
    Keep(registry_.AddButton("Ads", "Consent: grant", [a] { a->AnswerConsent(true); }));
    Keep(registry_.AddButton("Ads", "Consent: deny", [a] { a->AnswerConsent(false); }));
    Keep(registry_.AddButton("Ads", "Close the advert now", [a] { a->CloseAdvert(); }));
}

void StandInOptions::AddDevice() {
    if (auto* r = standIns_.reachability) {
        // The names are written by hand and must follow the order of device::Reachability from 0,
        // as the index is cast straight to the enum and back. The label also exists under
        // "Faults"; the category tells the two apart.
        Keep(registry_.AddChoice(
            "Device", "Network", {"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"},
            [r] { return static_cast<int>(r->state()); }, [r](int i) { r->SetState(static_cast<device::Reachability>(i)); }));
    }
    if (auto* n = standIns_.notifications) {
        Keep(registry_.AddButton("Device", "Open the newest notification (next start)", [n] {
            const auto shown = n->displayed();
            // back() on an empty list is undefined, so with nothing displayed the button does
            // nothing.
            if (!shown.empty()) n->Tap(shown.back().id);
        }));
    }
}

} // namespace platform::debug_console
