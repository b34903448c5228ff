#pragma once
#include "core/loading/ILoading.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {

// Feature switches, thresholds and JSON balances tuned from the server. Every
// key and its default live where the key is read; only values the server
// really sent count, so until remote configuration has loaded (and for keys
// the server does not send) each getter answers the caller's default.
class IRemoteConfigService : public ILoading {
public:
    virtual bool GetBoolValue(const std::string& key, bool defaultValue) const = 0;
    virtual int64_t GetLongValue(const std::string& key, int64_t defaultValue) const = 0;
    virtual double GetDoubleValue(const std::string& key, double defaultValue) const = 0;
    virtual std::string GetStringValue(const std::string& key, const std::string& defaultValue) const = 0;

    // The server's value parsed into T (nlohmann from_json); none when the
    // server sent nothing, and none with a report when it is not valid T.
    // Defined in "data/remote_config/RemoteConfigJson.h", which callers include.
    template <class T>
    std::optional<T> GetJsonValue(const std::string& key) const;

    // The server's text for the key; none for any value the server did not send.
    virtual std::optional<std::string> GetRemoteText(const std::string& key) const = 0;
};

} // namespace Orchardy::Scripts::Core
