#include "SystemColoursStyle.h"
#include "forms/design/SystemColours.h"

#include <QApplication>

namespace forms {

SystemColoursStyle::SystemColoursStyle(const QString& platformStyle) : QProxyStyle(platformStyle) {}

void SystemColoursStyle::install() {
    if (dynamic_cast<SystemColoursStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new SystemColoursStyle(QApplication::style()->name()));
}

void SystemColoursStyle::polish(QPalette& palette) {
    QProxyStyle::polish(palette);
    // The scheme's roles over the platform's; roles the scheme leaves open stay the platform's.
    palette = SystemColours::palette().resolve(palette);
}

} // namespace forms
