#pragma once

namespace Orchardy::Scripts::Promotions {

// The starter-pack offer as other features reach it.
class IStarterPackService {
public:
    virtual ~IStarterPackService() = default;
    // Marks the starter pack as bought, hides it and stops its timer.
    virtual void SubmitStarterPack() = 0;
};

} // namespace Orchardy::Scripts::Promotions
