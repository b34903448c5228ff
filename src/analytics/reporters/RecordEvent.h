#pragma once
#include "analytics/messages/AnalyticRecord.h"
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/IAnalyticService.h"
#include "platform/core/Log.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// For the reporters whose events carry a record's fields one to one: each
// field, in order, under its key, as its own type. Nothing is rounded or left
// out; a null string goes as null, an enumeration by its value's name.
namespace Orchardy::Scripts::Analytics::RecordEvent {

inline AnalyticValue ValueOf(int32_t value) { return value; }
inline AnalyticValue ValueOf(double value) { return value; }
inline AnalyticValue ValueOf(bool value) { return value; }
inline AnalyticValue ValueOf(const std::string& value) { return value; }
inline AnalyticValue ValueOf(const AnalyticMessages::NullableString& value) {
    return value ? AnalyticValue(*value) : AnalyticValue();
}
template <class E>
    requires std::is_enum_v<E>
AnalyticValue ValueOf(E value) {
    return AnalyticMessages::RecordFields::TextOf(value);
}

template <class Record, size_t N>
AnalyticEventParams ParamsOf(const Record& record, const char* const (&keys)[N]) {
    static_assert(N == Record::kFieldCount, "one key per field");
    AnalyticEventParams params;
    [&]<size_t... I>(std::index_sequence<I...>) {
        (params.Set(keys[I], ValueOf(std::get<I>(record.Deconstruct()))), ...);
    }(std::make_index_sequence<N>{});
    return params;
}

// Sends an event to both backends; without a service it is logged and dropped.
inline void Track(IAnalyticService* service, const char* reporter, const char* eventName, AnalyticEventParams params) {
    if (!service) {
        platform::Log::Error("[{}] no analytics service; '{}' not sent", reporter, eventName);
        return;
    }
    service->TrackEvent(eventName, std::move(params), EAnalyticSenderType::All);
}

// One handler of `reporter` for every published record of its type, for as
// long as `subscriptions` holds it.
template <class Reporter, class Record>
void Subscribe(rx::MessageBroker& broker, Reporter* reporter, void (Reporter::*handler)(const Record&),
               rx::CompositeDisposable& subscriptions) {
    broker.Receive<Record>()
        .Subscribe([reporter, handler](const Record& record) { (reporter->*handler)(record); })
        .AddTo(subscriptions);
}

} // namespace Orchardy::Scripts::Analytics::RecordEvent
