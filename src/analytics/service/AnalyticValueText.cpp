/*
 * Gives floats and bools the text form that the senders pass to their SDKs.
 */
#include "analytics/service/AnalyticValueText.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Analytics {

std::string AnalyticValueText::Of(float value) { return fmt::format("{}", value); }

std::string AnalyticValueText::Of(bool value) { return value ? "True" : "False"; }

} // namespace Orchardy::Scripts::Analytics
