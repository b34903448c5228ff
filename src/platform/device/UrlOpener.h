#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

class IProcessLauncher;

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens the page in the device's browser; false when it cannot.
    virtual bool OpenUrl(const std::string& url) = 0;
};

enum class UrlFault { None = 0, NoBrowser = 1 };
inline constexpr int kUrlFaultCount = 2;
std::string_view ToString(UrlFault fault);

// Web links (privacy policy, store page) go to xdg-open when a desktop is
// there; every accepted link is recorded, which is all a headless run does.
// Only http, https and mailto links are accepted, so no text can make the
// desktop open a local file or start a program.
class XdgUrlOpener final : public IUrlOpener {
public:
    XdgUrlOpener(IProcessLauncher& launcher, bool handOver) : launcher_(launcher), handOver_(handOver) {}

    bool OpenUrl(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    UrlFault fault() const { return fault_; }
    void SetFault(UrlFault fault) { fault_ = fault; }

    static bool IsAllowedUrl(std::string_view url);

private:
    IProcessLauncher& launcher_;
    bool handOver_;
    UrlFault fault_ = UrlFault::None;
    std::vector<std::string> opened_;
};

} // namespace platform::device
