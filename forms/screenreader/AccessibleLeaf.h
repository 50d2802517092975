#pragma once

#include <QAccessibleObject>

namespace forms {

// The node of an object of class T that shows nothing and holds nothing, under the node of its
// parent, in the role R and named by the object's text().
template <class T, QAccessible::Role R> class AccessibleLeaf : public QAccessibleObject {
  public:
    explicit AccessibleLeaf(T* object) : QAccessibleObject(object) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::State state() const override { return {}; }
    QAccessible::Role role() const override { return R; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<const T*>(object())->text() : QString();
    }
};

} // namespace forms
