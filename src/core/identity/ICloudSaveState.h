#pragma once
#include <string>

namespace Orchardy::Scripts::Cloud {

// The cloud-save state kept between runs, as support texts quote it.
class ICloudSaveState {
public:
    virtual ~ICloudSaveState() = default;
    // The outcome text of the last cloud sync that was stored; may be empty.
    virtual std::string lastOutcome() const = 0;
};

} // namespace Orchardy::Scripts::Cloud
