#pragma once
// Mouse buttons and modifier keys as the mouse handlers number them.
#include <Qt>

namespace platform {

// 1 left, 2 right, 4 middle; 0 for any other button.
inline int ButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// 1 Shift, 2 Ctrl, 4 Alt, added together.
inline int ShiftCode(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace platform
