#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace Orchardy::Scripts::MergeScreen {

// A scene behaviour placed in the field's plane. The field moves views by x
// and y only; z stays a sorting hint owned by whoever placed the view.
class Behaviour2D : public platform::scene::Component {
public:
    platform::Vector2 position2d() const;
    void position2d(platform::Vector2 value);
};

} // namespace Orchardy::Scripts::MergeScreen
