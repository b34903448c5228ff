#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/text/TextStyleSheet.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::render {
class OrthographicCamera;
struct Sprite;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::MiniMerge {
class IMiniMergeCollectValueSource;
class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldItem;
class MiniMergeFieldService;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSharedData;

enum class EMiniMergeValueTagIcon { None = 0, Coin = 1, Gem = 2, Energy = 3 };

struct MiniMergeValueTagData {
    platform::Vector3 worldPosition;
    const platform::render::OrthographicCamera* camera = nullptr;
    int amount = 0;
    std::string currencyName;
};

// Which board items get a value tag: consumables worth something.
struct MiniMergeValueTagRouter {
    static bool TryRoute(const Orchardy::Scripts::MiniMerge::MiniMergeFieldItem* item, const std::function<int(const std::string&)>& collectValue,
                         int& amount);
};

// What a picked consumable pays, floating over its cell: "+" the amount and
// its currency's icon. It goes after 2.5 s or as soon as the board changes.
//
// Template settings: "icon", "amount" (node paths); per currency "coinIcon",
// "gemIcon", "energyIcon" (sprite names), "coinColor", "gemColor", "energyColor" and
// "coinTextMaterial", "gemTextMaterial", "energyTextMaterial" (label looks of the
// interface's style sheet; without one the amount keeps the look it was authored with).
class MiniMergeValueTagView final : public platform::scene::Component {
public:
    static constexpr float LIFETIME_SECONDS = 2.5f;
    using SharedData = std::function<const MiniMergeSharedData*()>;

    struct Style {
        std::string icon;
        platform::Color textColor = platform::Color::FromRgba8(0xFF, 0xFF, 0xFF);
        // A look's name; empty for none.
        std::string textMaterial;
    };

    explicit MiniMergeValueTagView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                   std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> fieldState,
                   std::shared_ptr<const Orchardy::Scripts::MiniMerge::IMiniMergeCollectValueSource> collectValueSource,
                   SharedData sharedData, const platform::render::OrthographicCamera* boardCamera);
    void Setup(const MiniMergeValueTagData& data);
    void Hide();

    static std::string FormatAmount(int amount) { return "+" + std::to_string(amount); }
    static EMiniMergeValueTagIcon EvaluateIcon(const std::string& currencyName);

    bool isShown() const;
    platform::ui::Text* amountText() const { return _amount.get(); }
    platform::ui::Image* icon() const { return _icon.get(); }

protected:
    void Awake() override;
    void LateUpdate() override { Place(); }
    void OnDestroy() override;

private:
    void ShowFor(const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>& item);
    void Place();
    const Style* StyleOf(EMiniMergeValueTagIcon icon) const;
    void ApplyStyle(const Style& style);

    std::string _iconPath, _amountPath;
    Style _coinStyle, _gemStyle, _energyStyle;
    platform::scene::Ref<platform::ui::Image> _icon;
    platform::scene::Ref<platform::ui::Text> _amount;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> _fieldState;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IMiniMergeCollectValueSource> _collectValueSource;
    SharedData _sharedData;
    const platform::render::OrthographicCamera* _camera = nullptr;
    std::optional<MiniMergeValueTagData> _data;
    rx::CompositeDisposable _boardSubscriptions;
    rx::CompositeDisposable _lifetime;
    platform::tween::Tween _scaleTween;
    bool _hiding = false;
    // The amount's look as the template has it, taken before any style changed it.
    std::optional<platform::text::LabelLook> _authoredTextMaterial;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
