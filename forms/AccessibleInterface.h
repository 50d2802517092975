#pragma once

#include <QAccessible>
#include <QString>

namespace forms {

// Lets screen readers read every widget of class W through the accessible interface A, which
// is made from the widget. Call it where such a widget is made; it installs itself once.
template <class W, class A> void useAccessibleInterface() {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(
             [](const QString& className, QObject* object) -> QAccessibleInterface* {
                 if (className != QLatin1String(W::staticMetaObject.className()))
                     return nullptr;
                 return new A(static_cast<W*>(object));
             }),
         true);
}

} // namespace forms
