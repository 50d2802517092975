#include "Design.h"

#include <QtGlobal>
#include <algorithm>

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

const ControlDesign& controlNamed(const std::vector<ControlDesign>& rows, QStringView name) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [name](const ControlDesign& r) { return r.name == name; });
    Q_ASSERT_X(row != rows.end(), "controlNamed", "no such control in the layout");
    return *row;
}

} // namespace forms
