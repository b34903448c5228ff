#pragma once
#include <memory>
#include <string_view>

namespace Orchardy::Scripts::Rewards {

// Makes a T from a text key; none for a key nobody registered.
template <class T, class... Args>
class IAbstractFactory {
public:
    virtual ~IAbstractFactory() = default;
    virtual std::shared_ptr<T> Create(std::string_view key, Args... args) = 0;
};

} // namespace Orchardy::Scripts::Rewards
