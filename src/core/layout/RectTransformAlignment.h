#pragma once

namespace Orchardy::Scripts::Core {

// A side or corner of a rectangle; Custom has no point of its own.
enum class RectTransformAlignment {
    Center = 0,
    Top = 1,
    Left = 2,
    Right = 3,
    Bottom = 4,
    TopLeft = 5,
    TopCenter = 6,
    TopRight = 7,
    LeftCenter = 8,
    RightCenter = 9,
    BottomLeft = 10,
    BottomCenter = 11,
    BottomRight = 12,
    Custom = 13,
};

} // namespace Orchardy::Scripts::Core
