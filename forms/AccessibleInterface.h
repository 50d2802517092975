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

// Tells screen readers, if one is listening, that something about the object changed.
inline void tellScreenReaders(QObject* object, QAccessible::Event change) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace forms
