#include "platform/ui/InterfaceChanges.h"

#include "platform/scene/ExtensionChanges.h"
#include "platform/ui/DrawChanges.h"
#include "platform/ui/CanvasGroup.h"

namespace platform::ui {
namespace {
uint64_t interfaceChanges = 0;
uint64_t drawChanges = 0;
}

void NoteInterfaceChange() { ++interfaceChanges; }

uint64_t InterfaceDrawVersion() { return drawChanges; }
void NoteInterfaceDrawChange() { ++drawChanges; }

// Each count only grows, so their sum moves whenever one of them does.
uint64_t InterfaceVersion() { return interfaceChanges + scene::ExtensionChanges() + CanvasGroup::interactionVersion(); }

uint64_t InterfaceStructureVersion() {
    return interfaceChanges + scene::ExtensionStructureChanges() + CanvasGroup::interactionVersion();
}

} // namespace platform::ui
