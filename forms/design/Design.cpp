/*
 * Resolves design values for use: a colour role becomes a concrete colour of the fixed scheme, and
 * a control's name becomes its row in the layout table.
 */
#include "Design.h"
#include "SystemColours.h"

#include <QtGlobal>
#include <algorithm>

namespace forms {

QColor Colour::resolve() const {
    switch (role) {
    case Role::Rgb:
        return QColor(rgb);
    case Role::Face3D:
        return QColor(SystemColours::face3D);
    case Role::ButtonText:
        return QColor(SystemColours::buttonText);
    // An unset colour resolves to the text colour even where it was meant as a background;
    // isDefault() tells the two apart.
    case Role::WindowText:
    case Role::Default:
        return QColor(SystemColours::windowText);
    case Role::WindowBackground:
        return QColor(SystemColours::windowBackground);
    }
    return {};
}

const ControlDesign& LayoutTable::row(QStringView name) const {
    // The first match wins if two rows share a name.
    const auto named = std::find_if(rows.begin(), rows.end(),
                                    [name](const ControlDesign& r) { return r.name == name; });
    // Every build, not only the debug one: a misspelt name would otherwise read past the table.
    if (named == rows.end())
        qFatal("the layout of \"%s\" has no row named %s", qUtf8Printable(design.caption),
               qUtf8Printable(name.toString()));
    return *named;
}

} // namespace forms
