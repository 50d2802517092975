#include "Design.h"

namespace forms {

QColor Colour::resolve(const QPalette& palette) const {
    switch (role) {
    case Role::Rgb:
        return QColor(rgb);
    case Role::Face3D:
        return palette.color(QPalette::Button);
    case Role::ButtonText:
        return palette.color(QPalette::ButtonText);
    case Role::WindowText:
    case Role::Default:
        return palette.color(QPalette::WindowText);
    case Role::WindowBackground:
        return palette.color(QPalette::Base);
    }
    return {};
}

} // namespace forms
