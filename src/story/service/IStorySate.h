#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::Story {

// Where the story stands: the running or last chapter and its current step.
class IStorySate {
public:
    virtual ~IStorySate() = default;
    virtual std::optional<std::string> chapterId() const = 0;
    // -1 without a current step.
    virtual int stepIndex() const = 0;
};

} // namespace Orchardy::Scripts::Story
