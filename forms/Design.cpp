#include "Design.h"
#include "SystemColours.h"

namespace forms {

QColor Colour::resolve() const {
    switch (role) {
    case Role::Rgb:
        return QColor(rgb);
    case Role::Face3D:
        return QColor(SystemColours::face3D);
    case Role::ButtonText:
        return QColor(SystemColours::buttonText);
    case Role::WindowText:
    case Role::Default:
        return QColor(SystemColours::windowText);
    case Role::WindowBackground:
        return QColor(SystemColours::windowBackground);
    }
    return {};
}

} // namespace forms
