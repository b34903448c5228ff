#pragma once
#include "orders/windows/GeneratorUpgradeWindowData.h"
#include "ui/windows/Window.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace platform::particles {
class ParticleSystem;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

class GeneratorItemView;

// Celebrates a generator level the player has not seen: the generator, a
// header (new, upgraded or mastered), and its products with NEW marks. The
// reveal runs in three stages; the continue button hurries the running stage,
// one per press, and closes the window once all three have played.
//
// Template settings (paths): "generatorNewHeader", "generatorUpgradeHeader",
// "generatorMasteredHeader", "generatorIcon", "generatorTitle", "generatorItemViews"
// (array), "itemsHolder", "continueButton", "mainSection", "generatorCanvasGroup",
// "headerCanvasGroup", "subHeaderCanvasGroup", "sectionACanvasGroup",
// "sectionBCanvasGroup", "backgroundCanvasGroup", "confettiParticleSystem"; "generatorItemViewTemplate"
// (the key of the product view template in the game's template registry).
class GeneratorUpgradeWindow : public Core::Window<GeneratorUpgradeWindowData> {
public:
    static constexpr int kPhasesCount = 3;

    explicit GeneratorUpgradeWindow(platform::scene::ComponentSettings& settings);
    ~GeneratorUpgradeWindow() override;

    using Core::Window<GeneratorUpgradeWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates = nullptr);

    void Setup(const GeneratorUpgradeWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnShowed() override;

    // Every product is new at level 1; otherwise those the level below does not list.
    static bool CheckIfProductItemIsNew(const Data::IStaticDataService& staticData, const MergeField::MergeFieldConfig& config,
                                        const MergeField::ItemDescriptor& generatorDescriptor, const std::string& productId);

    int currentPhase() const { return _currentPhase; }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    platform::particles::ParticleSystem* confetti() const { return _confettiParticleSystem.get(); }
    // The product views in use, in product order.
    const std::vector<GeneratorItemView*>& productViews() const { return _productViews; }
    platform::scene::Node* shownHeader() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowProducts(const MergeField::ItemDescriptor& descriptor);
    void OnContinue();
    void NextStage();

    std::string _newHeaderPath, _upgradeHeaderPath, _masteredHeaderPath, _iconPath, _titlePath, _itemsHolderPath,
        _continueButtonPath, _mainSectionPath, _itemViewTemplateKey, _confettiPath;
    std::vector<std::string> _itemViewPaths;
    std::array<std::string, 6> _canvasGroupPaths;

    platform::scene::Node* _generatorNewHeader = nullptr;
    platform::scene::Node* _generatorUpgradeHeader = nullptr;
    platform::scene::Node* _generatorMasteredHeader = nullptr;
    platform::scene::Ref<platform::ui::Image> _generatorIcon;
    platform::scene::Ref<platform::ui::Text> _generatorTitle;
    std::vector<platform::scene::Ref<GeneratorItemView>> _generatorItemViews;
    platform::scene::Node* _itemsHolder = nullptr;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::scene::Ref<platform::ui::RectTransform> _mainSection;
    // generator, header, sub-header, section A, section B, background
    std::array<platform::scene::Ref<platform::ui::CanvasGroup>, 6> _canvasGroups;
    platform::scene::Ref<platform::particles::ParticleSystem> _confettiParticleSystem;

    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;

    std::vector<GeneratorItemView*> _productViews;
    platform::Vector2 _mainTargetPos{};
    int _currentPhase = 0;
    std::array<platform::tween::Tween, kPhasesCount> _phases;
    platform::tween::Tween _continueDelay;
};

} // namespace Orchardy::Scripts::Orders
