/*
 * Declares a window that lays out a quest generator's header, products and caption, with its
 * services injected and its parts found by path. The constructor keeps the paths, Awake resolves
 * them into references, and Setup writes the data through those references and then calls
 * RebuildLayout. Setup can fill the parts only once Awake has run, and it needs Construct first to
 * have services to read.
 */
#pragma once
#include "orders/windows/QuestBoxDetailsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
class RectTransform;
class Text;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class ItemProgressServiceFacade;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

class ProducesSectionView;

// A generator that works for the running quest: its charges, and the one
// item the quest asks for, or its ordinary products when no quest asks.
//
// Template settings (paths): "actualWindow", "title", "headerImage",
// "headerSection", "chargesCountView", "producesSectionView", "caption";
// "verticalFramePadding" [top, bottom], "extraSectionsBottomPadding" (32).
class QuestBoxDetailsWindow : public Core::WindowWithCloseButton<QuestBoxDetailsWindowData> {
public:
    static constexpr const char* kCaption = "Generates items for your active quest.\nGenerates treasures when there's no active quest.";
    static constexpr const char* kProducesTitle = "Produces:";

    explicit QuestBoxDetailsWindow(platform::scene::ComponentSettings& settings);
    ~QuestBoxDetailsWindow() override;

    using Core::WindowWithCloseButton<QuestBoxDetailsWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // Lets a caller hand over the services without a resolver; each is stored as a shared owner
    // and may be null.
    void Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<const Data::IStaticDataService> staticDataService);

    void Setup(const QuestBoxDetailsWindowData& data) override;

    // The id the hint names, or none when its chain or level is not in the field's configuration.
    static std::optional<std::string> ResolveHint(const MergeField::MergeFieldConfig& config, const Quests::QuestProductionHint& hint);

    // These accessors give null as long as Awake has not found the component, so callers must
    // check.
    platform::ui::Text* title() const { return _title.get(); }
    platform::ui::Text* chargesCountView() const { return _chargesCountView.get(); }
    platform::ui::Text* caption() const { return _caption.get(); }
    ProducesSectionView* producesSectionView() const { return _producesSectionView.get(); }
    platform::ui::RectTransform* actualWindow() const { return _actualWindow.get(); }

protected:
    void Awake() override;

private:
    void RebuildLayout(const QuestBoxDetailsWindowData& data);

    // Kept because the settings are read in the constructor but the nodes are looked up in Awake.
    std::string _actualWindowPath, _titlePath, _headerImagePath, _headerSectionPath, _chargesCountPath, _producesPath, _captionPath;
    // x is the top margin and y the bottom one; the layout uses just their sum.
    platform::Vector2 _verticalFramePadding;
    // Added once to the window's height beneath the caption; it moves no section.
    float _extraSectionsBottomPadding;
    // Found in Awake; a reference may be empty, so check get() before using it.
    platform::scene::Ref<platform::ui::RectTransform> _actualWindow;
    platform::scene::Ref<platform::ui::Text> _title;
    platform::scene::Ref<platform::ui::Image> _headerImage;
    platform::scene::Ref<platform::ui::RectTransform> _headerSection;
    platform::scene::Ref<platform::ui::Text> _chargesCountView;
    platform::scene::Ref<ProducesSectionView> _producesSectionView;
    platform::scene::Ref<platform::ui::Text> _caption;

    // Shared ownership keeps the services alive as long as the window; the first two are also
    // handed to the products section.
    std::shared_ptr<MergeField::ItemProgressServiceFacade> _itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Orders
