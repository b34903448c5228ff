#pragma once
#include "rewards/currency/CurrencyStorage.h"

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Events::Vitrage {

// The vitrage's "VitrageCurrency": every gain, shown or promised, is reported
// with its source.
class VitrageCurrencyStorage final : public Rewards::CurrencyStorage {
public:
    // `broker`: the game's, required (the event's own).
    VitrageCurrencyStorage(int32_t initAmount, std::string idName, rx::MessageBroker* broker);
    void Add(int32_t addAmount, const std::string& source) override;
    void AddPromised(int32_t addAmount, const std::string& source) override;

private:
    rx::MessageBroker* _broker;
};

} // namespace Orchardy::Scripts::Events::Vitrage
