#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {
class ICurrencyStorage;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A collect already promised to a storage: the shown balance is raised part
// by part as the flying pieces land, and never past the promised amount.
class MiniMergeCurrencyPayout {
public:
    MiniMergeCurrencyPayout(std::shared_ptr<Rewards::ICurrencyStorage> storage, std::string currencyName, int32_t amount)
        : _storage(std::move(storage)), currencyName(std::move(currencyName)), amount(amount) {}

    void Settle(int32_t part);
    void SettleAll() { Settle(amount - _settled); }
    bool isFullySettled() const { return _settled >= amount; }
    int32_t settled() const { return _settled; }

private:
    std::shared_ptr<Rewards::ICurrencyStorage> _storage;

public:
    const std::string currencyName;
    const int32_t amount;

private:
    int32_t _settled = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
