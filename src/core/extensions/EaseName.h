#pragma once
#include "platform/tween/Ease.h"

#include <optional>
#include <string_view>

namespace Orchardy::Scripts::Core {

// Settings assets name their ease as text ("OutBack"), so designers can read
// and edit the files; these turn the name into the tween library's curve and back.
std::optional<platform::tween::Ease> ParseEaseName(std::string_view name);
std::string_view EaseName(platform::tween::Ease ease);

} // namespace Orchardy::Scripts::Core
