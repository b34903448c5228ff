#pragma once
#include "ui/views/InnerView.h"

#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::UI {

// The red notification dot. A count of 2 up to the maximum shows as a number;
// a single item or an overflow shows the default text instead.
//
// Template settings: "text" (path of the Text; empty: the node itself),
// "defaultDisplayValue" (""), "maxValue" (99).
class RedNotifier final : public Core::InnerView<int> {
public:
    explicit RedNotifier(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const int& count) override;

    // The text for a count: the number from 2 to the maximum, else the default.
    std::string DisplayValue(int value) const;
    platform::ui::Text* text() const { return _text; }

protected:
    void Awake() override;

private:
    void SetValue(int value);

    std::string _textPath;
    std::string _defaultDisplayValue;
    int _maxValue;
    platform::ui::Text* _text = nullptr;
    std::optional<int> _value;
};

} // namespace Orchardy::Scripts::UI
