#pragma once

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::debug_console {

class OptionRegistry;

// The debug options console: a Dear ImGui panel over the game's SDL
// renderer, toggled with F1 or the backquote key, listing the registry's
// options by category. Release builds compile it out: it then never shows
// and takes no input.
class DebugConsole {
public:
    static bool CompiledIn();
    static bool IsToggleKey(int sdlKeycode);

    // Does nothing without a window and renderer (headless runs).
    DebugConsole(SDL_Window* window, SDL_Renderer* renderer, OptionRegistry& registry);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // True when the console used the event and the game should not see it.
    bool HandleEvent(const SDL_Event& event);
    // Draws over what the game drew; call before presenting the frame.
    void Render();

    bool visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    void DrawPanel();

    SDL_Renderer* renderer_ = nullptr;
    OptionRegistry& registry_;
    bool active_ = false;
    bool visible_ = false;
};

} // namespace platform::debug_console
