#pragma once

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Story::Messenger {

// A line shown in the messenger window.
class IStoryMessageView {
public:
    virtual ~IStoryMessageView() = default;

    virtual platform::ui::RectTransform* rt() const = 0;
    // Lines out of sight stop their avatar, so a long chat does not animate
    // a column of speakers nobody sees.
    virtual void SetAnimActive(bool isActive) = 0;
};

} // namespace Orchardy::Scripts::Story::Messenger
