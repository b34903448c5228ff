#pragma once
#include "ui/views/ViewBehaviour.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;

// The stained-glass picture: one glass piece per mission, shown once its
// mission has set it. A piece's own colour is its icon in the window.
//
// Template settings (node paths): "pieces" (list, in piece order).
class ConcreteVitrage final : public Core::ViewBehaviour {
public:
    explicit ConcreteVitrage(platform::scene::ComponentSettings& settings);

    // Shows the pieces the run has used, hides the rest.
    void Setup(const IVitrageSpecialEvent& service);

    int pieceCount() const { return static_cast<int>(_pieces.size()); }
    platform::ui::Image* pieceAt(int index) const;
    bool IsPieceShown(int index) const;
    // False (logged) for an index outside the pieces; the colour is then left alone.
    bool GetIconAt(int index, platform::Color& color) const;

    // The piece pops into its slot; an index outside the pieces is logged and skipped.
    task::Task<void> PlayNewShardAnimation(int index);
    task::Task<void> PlayVitrageCompleteAnimation();

protected:
    void Awake() override;

private:
    std::vector<std::string> _piecePaths;
    std::vector<platform::scene::Ref<platform::ui::Image>> _pieces;
};

} // namespace Orchardy::Scripts::Events::Vitrage
