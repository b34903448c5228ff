/*
 * Carries three strings about an opened how-to screen, filled in by the constructor and read
 * through accessors, with equality, a hash and a text form over them.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when a how-to screen opens, by a button or automatically.
class HowToOpenedAnalyticMessage {
public:
    // The parameters share one type, so the compiler does not notice swapped arguments; the order
    // is popup, window, source.
    HowToOpenedAnalyticMessage(std::string popupName, std::string windowName, std::string source) : popupName_(std::move(popupName)), windowName_(std::move(windowName)), source_(std::move(source)) {}

    const std::string& popupName() const { return popupName_; }
    const std::string& windowName() const { return windowName_; }
    const std::string& source() const { return source_; }

    // All three strings must match, so the same popup opened from another source is a different
    // message.
    bool operator==(const HowToOpenedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string popupName_;
    std::string windowName_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage& m) const { return m.Hash(); }
};
