/*
 * Shows the registered options in a Dear ImGui window over the game and feeds changes back through
 * their callbacks. The constructor sets active_ only when the console is compiled in and has a
 * window and renderer; without it, events are refused, nothing is drawn and visible_ stays false.
 * Events go through HandleEvent, which toggles the panel or passes them to ImGui, and Render then
 * builds and draws one frame with DrawPanel. The panel holds no option values itself: it asks the
 * getters again on each frame.
 */
#include "platform/debug_console/DebugConsole.h"

#include "platform/debug_console/OptionRegistry.h"

#include <SDL.h>

#ifdef FENNWICK_DEBUG_CONSOLE
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#endif

#include <vector>

namespace platform::debug_console {

bool DebugConsole::CompiledIn() {
#ifdef FENNWICK_DEBUG_CONSOLE
    return true;
#else
    return false;
#endif
}

bool DebugConsole::IsToggleKey(int sdlKeycode) { return sdlKeycode == SDLK_F1 || sdlKeycode == SDLK_BACKQUOTE; }

// The registry is kept by reference and must outlive the console.
DebugConsole::DebugConsole(SDL_Window* window, SDL_Renderer* renderer, OptionRegistry& registry)
    : renderer_(renderer), registry_(registry) {
#ifdef FENNWICK_DEBUG_CONSOLE
    if (!window || !renderer) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    // Set last, since the destructor shuts the backends down only when this is true.
    active_ = true;
#else
    (void)window;
#endif
}

// Undoes the setup in reverse: both backends go before the context they work in.
DebugConsole::~DebugConsole() {
#ifdef FENNWICK_DEBUG_CONSOLE
    if (!active_) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
#endif
}

// Asking an inactive console to show leaves it hidden.
void DebugConsole::SetVisible(bool visible) { visible_ = active_ && visible; }

bool DebugConsole::HandleEvent(const SDL_Event& event) {
    if (!active_) return false;
    // Checked before ImGui sees the event, so the key also closes the panel while a text field has
    // focus. Repeats are ignored, or holding the key would make the panel flicker.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && IsToggleKey(event.key.keysym.sym)) {
        SetVisible(!visible_);
        return true;
    }
    if (!visible_) return false;
#ifdef FENNWICK_DEBUG_CONSOLE
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL ||
                       event.type == SDL_MOUSEMOTION;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // Other kinds of event, such as window changes, still reach the game after ImGui has seen
    // them.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
#else
    return false;
#endif
}

void DebugConsole::Render() {
#ifdef FENNWICK_DEBUG_CONSOLE
    if (!active_ || !visible_) return;
    // ImGui needs this order: both backends start their frame before NewFrame, and widgets are
    // submitted between NewFrame and Render.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawPanel();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
#endif
}

void DebugConsole::DrawPanel() {
#ifdef FENNWICK_DEBUG_CONSOLE
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 480), ImGuiCond_FirstUseEver);
    // The window's close box clears visible_. End is due even when Begin returns false, unlike
    // EndCombo below, which belongs only to an open combo.
    if (!ImGui::Begin("Debug options", &visible_)) {
        ImGui::End();
        return;
    }
    for (const std::string& category : registry_.Categories()) {
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        // Ids first: an option's action may add or remove options.
        std::vector<int> ids;
        for (const Option& o : registry_.options())
            if (o.category == category) ids.push_back(o.id);
        for (int id : ids) {
            // Looked up again by id, as an earlier callback in this loop may have removed the
            // option.
            const Option* o = registry_.Find(id);
            if (!o) continue;
            // Keeps widgets with equal labels apart, since ImGui derives their identity from the
            // label and the id stack.
            ImGui::PushID(id);
            // A callback may change the registry's vector and leave o dangling, so the callbacks
            // and labels used below come from a copy.
            const Option copy = *o;
            switch (copy.kind) {
            case OptionKind::Toggle: {
                bool v = copy.getBool ? copy.getBool() : false;
                if (ImGui::Checkbox(copy.label.c_str(), &v) && copy.setBool) copy.setBool(v);
                break;
            }
            case OptionKind::Button:
                if (ImGui::Button(copy.label.c_str()) && copy.press) copy.press();
                break;
            case OptionKind::Int: {
                int v = copy.getInt ? copy.getInt() : 0;
                if (ImGui::SliderInt(copy.label.c_str(), &v, copy.minInt, copy.maxInt) && copy.setInt) copy.setInt(v);
                break;
            }
            case OptionKind::Float: {
                float v = copy.getFloat ? copy.getFloat() : 0.f;
                if (ImGui::SliderFloat(copy.label.c_str(), &v, copy.minFloat, copy.maxFloat) && copy.setFloat) copy.setFloat(v);
                break;
            }
            case OptionKind::Choice: {
                const int current = copy.getInt ? copy.getInt() : 0;
                // An index outside the list shows an empty preview: with three choices, 0 to 2 are
                // valid and 3 gives "".
                const char* preview = current >= 0 && current < static_cast<int>(copy.choices.size()) ? copy.choices[current].c_str() : "";
                if (ImGui::BeginCombo(copy.label.c_str(), preview)) {
                    for (int i = 0; i < static_cast<int>(copy.choices.size()); ++i)
                        if (ImGui::Selectable(copy.choices[i].c_str(), i == current) && copy.setInt) copy.setInt(i);
                    ImGui::EndCombo();
                }
                break;
            }
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
#endif
}

} // namespace platform::debug_console
