/*
 * Announces a new, upgraded or mastered generator with its icon, title and products, then reveals
 * the parts in three timed stages. Setup fills in the content and remembers where the main section
 * belongs, OnSetupDone hides the groups and fades in the background, and OnShowed builds the
 * stages. When a stage completes, NextStage raises _currentPhase and plays the one after it. The
 * continue button reads the same counter: OnContinue finishes the running stage, or closes the
 * window once all stages are through.
 */
#include "orders/windows/GeneratorUpgradeWindow.h"

#include "orders/windows/GeneratorItemView.h"

#include "data/localization/LocalizationUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfig.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/ContinueButtonGate.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

namespace {

using platform::tween::Ease;
namespace tw = platform::tween;

// The values index kGroupSettings, _canvasGroupPaths and _canvasGroups alike, so the order here
// and in the settings table must stay the same; changing only one of them would fade the wrong
// group.
enum Group { kGenerator, kHeader, kSubHeader, kSectionA, kSectionB, kBackground };
constexpr const char* kGroupSettings[] = {"generatorCanvasGroup", "headerCanvasGroup", "subHeaderCanvasGroup",
                                          "sectionACanvasGroup", "sectionBCanvasGroup", "backgroundCanvasGroup"};

// Presses before this are not seen: the player is still looking at the reveal.
constexpr float kContinueDelaySeconds = 1;
constexpr double kContinueThrottleSeconds = 0.2;

// Null for an empty name or a node without a UI system and sprites; the callers pass it on as no
// picture.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() && !name.empty() ? ui->sprites()->FindSprite(name) : nullptr;
}

platform::scene::Node* FindNode(const platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

} // namespace

GeneratorUpgradeWindow::GeneratorUpgradeWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _newHeaderPath(settings.GetString("generatorNewHeader", "")),
      _upgradeHeaderPath(settings.GetString("generatorUpgradeHeader", "")),
      _masteredHeaderPath(settings.GetString("generatorMasteredHeader", "")),
      _iconPath(settings.GetString("generatorIcon", "")),
      _titlePath(settings.GetString("generatorTitle", "")),
      _itemsHolderPath(settings.GetString("itemsHolder", "")),
      _continueButtonPath(settings.GetString("continueButton", "")),
      _mainSectionPath(settings.GetString("mainSection", "")),
      _itemViewTemplateKey(settings.GetString("generatorItemViewTemplate", "")),
      _confettiPath(settings.GetString("confettiParticleSystem", "")) {
    // An entry that is not a string becomes an empty path instead of being dropped, so later paths
    // keep their index, which ShowProducts matches to the product order.
    if (const nlohmann::json* raw = settings.GetRaw("generatorItemViews"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _itemViewPaths.push_back(path.is_string() ? path.get<std::string>() : "");
    // Runs to the size of _canvasGroupPaths, so that array must not have more entries than
    // kGroupSettings.
    for (size_t i = 0; i < _canvasGroupPaths.size(); ++i) _canvasGroupPaths[i] = settings.GetString(kGroupSettings[i], "");
}

GeneratorUpgradeWindow::~GeneratorUpgradeWindow() = default;

void GeneratorUpgradeWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: the tables (no resources folder); the field's content (no content system); the window side (a
    // container without window inputs).
    Construct(resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void GeneratorUpgradeWindow::Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService,
                                       std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                       std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _staticDataService = std::move(staticDataService);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _templates = std::move(templates);
}

void GeneratorUpgradeWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    _generatorNewHeader = FindNode(node(), _newHeaderPath);
    _generatorUpgradeHeader = FindNode(node(), _upgradeHeaderPath);
    _generatorMasteredHeader = FindNode(node(), _masteredHeaderPath);
    _generatorIcon = FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _generatorTitle = FindComponentAt<platform::ui::Text>(node(), _titlePath);
    // Adds an entry for each path, found or not, to stay in step with the settings.
    for (const std::string& path : _itemViewPaths) _generatorItemViews.emplace_back(FindComponentAt<GeneratorItemView>(node(), path));
    _itemsHolder = FindNode(node(), _itemsHolderPath);
    _continueButton = FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    _mainSection = FindComponentAt<platform::ui::RectTransform>(node(), _mainSectionPath);
    for (size_t i = 0; i < _canvasGroups.size(); ++i)
        _canvasGroups[i] = FindComponentAt<platform::ui::CanvasGroup>(node(), _canvasGroupPaths[i]);
    _confettiParticleSystem = FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
}

void GeneratorUpgradeWindow::OnDestroy() {
    // The stages' callbacks capture this, so one that completed after the window was gone would
    // call NextStage on a destroyed object.
    for (auto& phase : _phases)
        if (phase) phase.Kill();
    if (_continueDelay) _continueDelay.Kill();
    Window::OnDestroy();
}

// After Setup at most one header is active, so the search order does not matter; null then means
// that the header needed was not found in the template.
platform::scene::Node* GeneratorUpgradeWindow::shownHeader() const {
    for (platform::scene::Node* header : {_generatorNewHeader, _generatorUpgradeHeader, _generatorMasteredHeader})
        if (header && header->activeSelf()) return header;
    return nullptr;
}

// Answers true unless the entry before the generator's own level is known to make the same
// product, so each failed lookup counts as new. For a level 3 generator entry 2 is read, and a
// productId among its variants gives false.
bool GeneratorUpgradeWindow::CheckIfProductItemIsNew(const Data::IStaticDataService& staticData,
                                                     const MergeField::MergeFieldConfig& config,
                                                     const MergeField::ItemDescriptor& generatorDescriptor,
                                                     const std::string& productId) {
    // Nothing lies below the first level, so all its products are new.
    if (generatorDescriptor.lvl <= 1) return true;
    const MergeField::ItemConfig* lower = nullptr;
    try {
        // A throw from the category or entry lookup is taken as no lower level, so ShowProducts
        // can carry on with the product marked new.
        lower = &config.GetItemCategoryConfig(generatorDescriptor.categoryId)[generatorDescriptor.lvl - 1];
    } catch (const std::exception&) {
        return true;
    }
    const MergeField::GeneratorConfig* lowerConfig = staticData.generatorConfigs().Find(lower->descriptor.id);
    if (!lowerConfig) return true;
    // Empty ids are passed over here as in ShowProducts, so they match nothing.
    for (const auto& variant : lowerConfig->productVariants)
        if (!variant.id.empty() && variant.id == productId) return false;
    return true;
}

void GeneratorUpgradeWindow::Setup(const GeneratorUpgradeWindowData& data) {
    Window::Setup(data);
    const MergeField::ItemDescriptor& descriptor = data.descriptor;
    // All headers go off first, so a repeated Setup does not leave the earlier one showing.
    for (platform::scene::Node* header : {_generatorNewHeader, _generatorUpgradeHeader, _generatorMasteredHeader})
        if (header) header->SetActive(false);
    // Level 1 is tested before the maximum: a generator whose only level is 1 gets the new header,
    // not the mastered one.
    platform::scene::Node* header = descriptor.lvl == 1 ? _generatorNewHeader
                                    : descriptor.isLvlMax ? _generatorMasteredHeader
                                                          : _generatorUpgradeHeader;
    if (header) header->SetActive(true);

    const MergeField::ItemConfig* config = _mergeFieldConfig ? _mergeFieldConfig->TryGetItemConfig(descriptor.id) : nullptr;
    if (auto* icon = _generatorIcon.get()) icon->setSprite(config ? FindSprite(node(), config->sprite) : nullptr);
    // With neither text localized, an id of "mill" at level 3 reads "mill (Lv. 3)".
    if (auto* title = _generatorTitle.get())
        title->setText(fmt::format("{0} ({1} {2})", Core::LocalizationUtils::GetLocalizedStringOr(descriptor.localizationKey, descriptor.id),
                                   Core::LocalizationUtils::GetLocalizedStringOr("id_level_short", "Lv."), descriptor.lvl));
    ShowProducts(descriptor);
    // Has to be read before OnSetupDone moves the section to {0, 0}; OnShowed uses it as the end
    // point of the slide.
    if (auto* main = _mainSection.get()) _mainTargetPos = main->anchoredPosition();

    platform::ui::Button* button = _continueButton.get();
    if (!button) {
        platform::Log::Error("[GeneratorUpgradeWindow] no continue button; the window closes only from outside");
        return;
    }
    // Needed when the window is set up again, because OnContinue switches the button off on
    // closing.
    button->setInteractable(true);
    // Presses in the first second are not seen; after that at most one per 0.2 s.
    _continueDelay = Core::ArmContinueButton(node(), _continueButton, kContinueDelaySeconds, kContinueThrottleSeconds, collector(),
                                             [this] { OnContinue(); });
}

// Pairs products with views by position: views placed in the template come first, and products
// beyond them get views made from the item template. With 3 placed views and 5 products, products
// 0 to 2 use the placed ones, while 3 and 4 are instantiated in _itemsHolder.
void GeneratorUpgradeWindow::ShowProducts(const MergeField::ItemDescriptor& descriptor) {
    _productViews.clear();
    const MergeField::GeneratorConfig* generator =
        _staticDataService ? _staticDataService->generatorConfigs().Find(descriptor.id) : nullptr;
    // A generator can only be found through _staticDataService, so this check also covers the use
    // of that service below.
    if (!generator || !_mergeFieldConfig) return;
    size_t k = 0;
    for (const auto& variant : generator->productVariants) {
        // Skipped before k moves on, so an empty variant uses up no view.
        if (variant.id.empty()) continue;
        GeneratorItemView* view = k < _generatorItemViews.size() ? _generatorItemViews[k].get() : nullptr;
        // Applies only past the end of the placed views; a placed path that found nothing is
        // logged below, not replaced.
        if (!view && k >= _generatorItemViews.size() && _templates && _itemsHolder && !_itemViewTemplateKey.empty())
            if (platform::scene::Node* made = _templates->Instantiate(_itemViewTemplateKey, *_itemsHolder))
                view = made->GetComponent<GeneratorItemView>();
        // Advanced even without a view, so one missing view does not shift the products after it.
        ++k;
        if (!view) {
            platform::Log::Error("[GeneratorUpgradeWindow] no view for product '{}' of {}", variant.id, descriptor.id);
            continue;
        }
        // A product without a config still gets its view, only with no picture.
        const MergeField::ItemConfig* product = _mergeFieldConfig->TryGetItemConfig(variant.id);
        view->Setup({product ? FindSprite(node(), product->sprite) : nullptr,
                     CheckIfProductItemIsNew(*_staticDataService, *_mergeFieldConfig, descriptor, variant.id)});
        _productViews.push_back(view);
    }
}

// Prepares the starting state for OnShowed once the base step is done: the main section at {0, 0}
// and the groups transparent. Only the background is faded in here, and the task waits for that
// fade.
task::Task<void> GeneratorUpgradeWindow::OnSetupDone() {
    co_await Window::OnSetupDone();
    if (auto* main = _mainSection.get()) main->setAnchoredPosition({0, 0});
    for (auto& group : _canvasGroups)
        if (auto* g = group.get()) g->alpha = 0;
    platform::ui::CanvasGroup* background = _canvasGroups[kBackground].get();
    if (!background) co_return;
    tw::Tween fade = tw::DOFade(background, 1, 0.3f).SetEase(Ease::Linear).SetLink(&node());
    co_await tw::AsTask(fade);
}

// Builds the reveal from the state OnSetupDone left. Stage 0 brings in the generator, header,
// sub-header and main section; stages 1 and 2 fade in sections A and B.
void GeneratorUpgradeWindow::OnShowed() {
    Window::OnShowed();
    if (auto* confetti = _confettiParticleSystem.get()) confetti->Play();
    PlaySound("VitrageFullClip");
    platform::ui::CanvasGroup* generator = _canvasGroups[kGenerator].get();
    platform::ui::CanvasGroup* header = _canvasGroups[kHeader].get();
    platform::ui::CanvasGroup* subHeader = _canvasGroups[kSubHeader].get();

    // Placed by start time: the joined steps start with the step before them,
    // that step's delay included, and an appended step after all before it.
    tw::Sequence stage0 = tw::Sequence::Create();
    // Time at which the steps placed so far are over. With all groups present it goes 1, 1.1, 1.4,
    // and the main section slides from 1.6 to 1.9.
    float end = 0;
    if (generator) {
        stage0.Insert(0, tw::DOFade(generator, 1, 0.35f).SetEase(Ease::Linear));
        stage0.Insert(0, tw::DOPunchScale(&generator->node(), {1.5f, 1.5f, 1.5f}, 1, 3, 0.2f).SetEase(Ease::InQuad));
        end = 1;
    }
    if (header) {
        stage0.Insert(0.6f, tw::DOFade(header, 1, 0.35f).SetEase(Ease::Linear));
        stage0.Insert(0.6f, tw::DOPunchScale(&header->node(), {0.4f, 0.4f, 0.4f}, 0.5f, 3, 0.2f).SetEase(Ease::InQuad));
        // The header's punch starts at 0.6 and lasts 0.5, so it ends at 1.1, after the
        // generator's.
        end = std::max(end, 1.1f);
    }
    if (subHeader) {
        stage0.Insert(end, tw::DOFade(subHeader, 1, 0.3f).SetEase(Ease::Linear));
        end += 0.3f;
    }
    if (auto* main = _mainSection.get()) stage0.Insert(end + 0.2f, tw::DOAnchorPos(main, _mainTargetPos, 0.3f));
    stage0.AppendInterval(0);
    stage0.SetLink(&node()).OnComplete([this] { NextStage(); });
    _phases[0] = stage0;

    // Builds a stage that waits for its delay, lasts 0.5 and then calls NextStage. It is paused at
    // once, so that it starts only when the stage before it completes.
    const auto fadeStage = [this](platform::ui::CanvasGroup* group, float delay) {
        // A missing group is replaced by an empty interval of the same length. Without it no
        // completion would come, _currentPhase would stop short of kPhasesCount and OnContinue
        // would not get to close the window.
        tw::Tween stage = group ? tw::DOFade(group, 1, 0.5f) : tw::Tween(tw::Sequence::Create().AppendInterval(0.5f));
        stage.SetEase(Ease::Linear).SetDelay(delay).SetLink(&node()).OnComplete([this] { NextStage(); });
        stage.Pause();
        return stage;
    };
    _phases[1] = fadeStage(_canvasGroups[kSectionA].get(), 0.2f);
    _phases[2] = fadeStage(_canvasGroups[kSectionB].get(), 0.5f);
}

// Runs as each stage completes. After the last one the counter equals kPhasesCount, so nothing is
// played and OnContinue knows that the reveal is over.
void GeneratorUpgradeWindow::NextStage() {
    ++_currentPhase;
    if (_currentPhase < kPhasesCount && _phases[_currentPhase]) _phases[_currentPhase].Play();
}

// One press finishes one stage: completing it runs its OnComplete, so NextStage starts the
// following stage, which takes another press to skip.
void GeneratorUpgradeWindow::OnContinue() {
    if (_currentPhase >= kPhasesCount) {
        PlaySound("CloseClickClip");
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        // Keeps further presses from starting CloseWindow a second time while the first is under
        // way.
        if (auto* button = _continueButton.get()) button->setInteractable(false);
        return;
    }
    // A stage that is not built yet or no longer active is left alone, and the press does nothing.
    if (tw::Tween& stage = _phases[_currentPhase]; stage && stage.IsActive()) stage.Complete();
}

} // namespace Orchardy::Scripts::Orders
