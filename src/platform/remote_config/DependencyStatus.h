#pragma once
#include <string_view>

namespace platform::remote_config {

// Outcome of the platform's dependency check, which must report Available
// before remote configuration, crash reporting and telemetry may be used.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

std::string_view ToString(DependencyStatus status);

} // namespace platform::remote_config
