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

} // namespace forms
