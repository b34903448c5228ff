#pragma once
#include "core/save/SavePort.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

class PersistentRegistry;

// A copy of the whole save held elsewhere (the cloud's, as this start found
// it). A record read here as damaged, null or missing from a played game is
// taken from it rather than started from its defaults, and an upload sends
// its text for a local record that cannot be read, so the damage of one
// device never replaces progress the copy still holds.
class RescueCopy {
public:
    // The copy's records; none when it cannot be read. Called once, on first use.
    using Load = std::function<std::optional<SavePort::SaveMap>()>;

    RescueCopy(std::string origin, Load load) : origin_(std::move(origin)), load_(std::move(load)) {}

    // Where the copy comes from, for the log: "the cloud copy (rev 12)".
    const std::string& origin() const { return origin_; }
    // The copy's text for `key` when the key's own reader reads it.
    std::optional<std::string> ReadableText(const std::string& key, const PersistentRegistry& registry) const;

private:
    const SavePort::SaveMap* Records() const;

    std::string origin_;
    Load load_;
    mutable bool loaded_ = false;
    mutable std::optional<SavePort::SaveMap> records_;
};

} // namespace Orchardy::Scripts::Core
