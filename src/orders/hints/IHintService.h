#pragma once
#include <functional>
#include <string>

namespace Orchardy::Scripts::Orders {

// The merge screen's idle hints as the field and its panels use them: every
// player activity restarts their quiet period, and a feature may ask for one
// hint at once. Hints are named by their type's name ("SkipCooldownHint").
class IHintService {
public:
    virtual ~IHintService() = default;
    // Stores or replaces the predicate under the key; a hint shows only while every predicate holds.
    virtual void AddCondition(const std::string& key, std::function<bool()> condition) = 0;
    virtual void RemoveCondition(const std::string& key) = 0;
    // Hides the current hint (and the one shown on request, with `hideManualHint`) and restarts the timer.
    virtual void CooldownHint(bool hideManualHint) = 0;
    virtual void ShowSpecificHint(const std::string& hintType) = 0;
};

} // namespace Orchardy::Scripts::Orders
