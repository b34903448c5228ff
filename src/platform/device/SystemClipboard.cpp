/*
 * Keeps copied text in memory_ and, while SDL's video subsystem is up, also writes it to the
 * system clipboard and reads from there instead.
 */
#include "platform/device/Clipboard.h"

#include <SDL.h>

namespace platform::device {

namespace {
bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
} // namespace

void SystemClipboard::SetText(const std::string& text) {
    memory_ = text;
    if (HasVideo()) SDL_SetClipboardText(text.c_str());
}

std::string SystemClipboard::GetText() const {
    if (!HasVideo()) return memory_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this buffer, so SDL has to free it.
    SDL_free(text);
    return out;
}

} // namespace platform::device
