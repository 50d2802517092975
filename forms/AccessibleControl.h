#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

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

// A control as a screen reader reaches it: while the control is hidden it reads as invisible
// and offers no action, and it never does an action that it does not offer, whoever asks.
class AccessibleControl : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!isShown())
            state.invisible = true;
        return state;
    }
    QStringList actionNames() const override {
        return isShown() ? QAccessibleWidget::actionNames() : QStringList();
    }
    void doAction(const QString& action) override {
        if (actionNames().contains(action))
            QAccessibleWidget::doAction(action);
    }

  protected:
    virtual bool isShown() const { return !widget()->isHidden(); }
};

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

// Tells screen readers, if one is listening, that something about the object changed.
inline void tellScreenReaders(QObject* object, QAccessible::Event change) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace forms
