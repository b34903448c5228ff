#pragma once
#include <string>

namespace Orchardy::Scripts::Analytics {

// Text forms of values the backends take only as strings.
class AnalyticValueText {
public:
    // Shortest decimal text that reads back as the same float ("0.25").
    static std::string Of(float value);
    // "True" or "False".
    static std::string Of(bool value);
};

} // namespace Orchardy::Scripts::Analytics
