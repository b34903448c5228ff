#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {
class Reader;
}

namespace Orchardy::Scripts::Core {

class IRemoteConfigService;

// Reads a feature's JSON balance from its one remote-configuration key into
// a typed record, collecting every problem instead of throwing. A rejected
// balance is reported as
//   "RemoteConfig key '<key>' is missing or broken: no <feature>. <first problem>"
// and the feature switches itself off. Read after remote configuration loaded.
// Some features report the rejection alone, with no problem behind it.
class RemoteBalanceReader {
public:
    enum class EReport { WithProblem, WithoutProblem };

    // Fills the caller's record from the reader; validation beyond types goes
    // through Reader::AddProblem.
    using ReadFn = std::function<void(platform::json::Reader& reader)>;

    // True when the balance is present and read without a problem.
    static bool Read(const IRemoteConfigService& config, const std::string& key, std::string_view feature,
                     const ReadFn& read, EReport report = EReport::WithProblem);

    template <class T, class F>
    static std::optional<T> Read(const IRemoteConfigService& config, const std::string& key,
                                 std::string_view feature, F&& readInto) {
        T record{};
        if (!Read(config, key, feature, [&](platform::json::Reader& reader) { readInto(reader, record); }))
            return std::nullopt;
        return record;
    }

    // The report text for a rejected balance; an empty problem ends it after the feature.
    static std::string RejectionText(std::string_view key, std::string_view feature, std::string_view problem);
};

} // namespace Orchardy::Scripts::Core
