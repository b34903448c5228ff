/*
 * Passes each gain to the base storage and then publishes it as an analytics message with the same
 * amount and source.
 */
#include "events/vitrage/VitrageCurrencyStorage.h"

#include "analytics/messages/special_event/VitrageCurrencyCollectedAnalyticMessage.h"

#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::Events::Vitrage {

using Analytics::AnalyticMessages::SpecialEvent::VitrageCurrencyCollectedAnalyticMessage;

// The broker is borrowed and used without a null check, so it must outlive this storage.
VitrageCurrencyStorage::VitrageCurrencyStorage(int32_t initAmount, std::string idName, rx::MessageBroker* broker)
    : CurrencyStorage(initAmount, std::move(idName)), _broker(broker) {}

void VitrageCurrencyStorage::Add(int32_t addAmount, const std::string& source) {
    CurrencyStorage::Add(addAmount, source);
    // Comes after the base call, so a gain that throws there is not reported.
    _broker->Publish(VitrageCurrencyCollectedAnalyticMessage(source, addAmount));
}

void VitrageCurrencyStorage::AddPromised(int32_t addAmount, const std::string& source) {
    CurrencyStorage::AddPromised(addAmount, source);
    _broker->Publish(VitrageCurrencyCollectedAnalyticMessage(source, addAmount));
}

} // namespace Orchardy::Scripts::Events::Vitrage
