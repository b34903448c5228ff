/*
 * Keeps a status label in step with the boot status line across scene loads. Awake finds the label
 * and asks the scene manager to keep a top-level node, then Awake and each Update run Refresh,
 * which writes only when a different line object arrives.
 */
#include "ui/loading/VersionDisplay.h"

#include "core/boot/BootDiagnostics.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Core {

VersionDisplay::VersionDisplay(platform::scene::ComponentSettings& settings)
    : _versionTextPath(settings.GetString("versionText", "")) {}

void VersionDisplay::Awake() {
    platform::scene::Node* labelNode = _versionTextPath.empty() ? &node() : node().Find(_versionTextPath);
    _versionText = labelNode ? labelNode->GetComponent<platform::ui::Text>() : nullptr;
    if (!_versionText)
        platform::Log::Error("[VersionDisplay] {}: no label at \"{}\"", node().path(), _versionTextPath);

    if (node().parent() == nullptr && node().scene())
        node().scene()->manager().DontDestroyOnLoad(&node());
    else
        platform::Log::Warning("[VersionDisplay] {}: not a top-level node, so it goes with its scene", node().path());
    Refresh();
}

void VersionDisplay::Update() { Refresh(); }

void VersionDisplay::Refresh() {
    // A label that was not found is logged once in Awake; after that each frame ends here.
    if (!_versionText) return;
    std::shared_ptr<const std::string> line = BootDiagnostics::BuildStatusLine();
    // Both pointers start null, so the template's own text stays until a first line exists.
    if (line == _lastLine) return;
    _lastLine = std::move(line);
    _versionText->setText(_lastLine ? *_lastLine : std::string());
}

} // namespace Orchardy::Scripts::Core
