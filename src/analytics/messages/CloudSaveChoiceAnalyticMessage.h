#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when two copies of the progress met and one was kept: which
// ("device" or "cloud"), how it was picked ("player" or "experience"), where
// they met ("boot" or "upload") and both copies' summaries.
class CloudSaveChoiceAnalyticMessage {
public:
    CloudSaveChoiceAnalyticMessage(std::string choice, std::string how, std::string origin, std::string device,
                                   std::string cloud)
        : choice_(std::move(choice)), how_(std::move(how)), origin_(std::move(origin)), device_(std::move(device)),
          cloud_(std::move(cloud)) {}

    const std::string& choice() const { return choice_; }
    const std::string& how() const { return how_; }
    const std::string& origin() const { return origin_; }
    const std::string& device() const { return device_; }
    const std::string& cloud() const { return cloud_; }

    bool operator==(const CloudSaveChoiceAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string choice_, how_, origin_, device_, cloud_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveChoiceAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveChoiceAnalyticMessage& m) const {
        return m.Hash();
    }
};
