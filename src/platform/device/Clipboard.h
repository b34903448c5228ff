#pragma once
#include <string>

namespace platform::device {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

// The desktop's clipboard through SDL once SDL's video is up; before that,
// and in headless runs, a clipboard of its own, so copy and paste still
// round-trip inside the game.
class SystemClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;

private:
    std::string memory_;
};

} // namespace platform::device
