#pragma once

namespace Orchardy::Scripts::Core::Input {

// NonUi: the pointer interactions of the game world. Ui: the UI event system.
enum class EInputGroup { NonUi = 0, Ui = 1 };

} // namespace Orchardy::Scripts::Core::Input
