#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when an open has finished; the window's class name and the open source.
class WindowOpenedAnalyticMessage {
public:
    WindowOpenedAnalyticMessage(std::string windowName, std::string source) : windowName_(std::move(windowName)), source_(std::move(source)) {}

    const std::string& windowName() const { return windowName_; }
    const std::string& source() const { return source_; }

    bool operator==(const WindowOpenedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string windowName_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::WindowOpenedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::WindowOpenedAnalyticMessage& m) const {
        return m.Hash();
    }
};
