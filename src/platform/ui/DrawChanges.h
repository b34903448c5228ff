#pragma once
#include <cstdint>

namespace platform::ui {

// Moves on whenever a graphic's private state that its draw items come from
// was written (a label's text, size, alignment, wrap, family, spacing or
// outline): a canvas kept from the last frame (see UiSystem::Submit) is
// walked again after it. What a graphic shows through public fields and
// getters (colours, pictures, fills) is compared by value instead.
uint64_t InterfaceDrawVersion();
void NoteInterfaceDrawChange();

} // namespace platform::ui
