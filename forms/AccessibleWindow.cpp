/*
 * Registers accessible nodes for windows and their announcers, and lets an announcer speak. The
 * window's node extends Qt's own child list by one entry, and the announcer's node names that
 * window as its parent, so a reader can go both ways. The node keeps no text of its own but reads
 * it from the announcer when asked for a name.
 */
#include "AccessibleWindow.h"
#include "AccessibleInterface.h"
#include "FormWindow.h"

namespace forms {

namespace {

class AccessibleAnnouncer : public QAccessibleObject {
  public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        // The object's parent is the window given to the Announcer constructor, so this yields the
        // window's node.
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<const Announcer*>(object())->text()
                                         : QString();
    }
};

// The window's controls first, in the order Qt finds them, and its announcer last.
class AccessibleFormWindow : public QAccessibleWidget {
  public:
    explicit AccessibleFormWindow(FormWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        // With three controls, indexes 0 to 2 come from Qt and 3 is the announcer. Other values
        // are left to the base class.
        if (index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(&announcer());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares the object behind the node, not the node's address. The announcer is not a
        // widget, so Qt's search among child widgets would not find it.
        if (child && child->object() == &announcer())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

  private:
    Announcer& announcer() const { return static_cast<FormWindow*>(widget())->announcer(); }
};

} // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {}

void Announcer::announce(const QString& text) {
    // Must be set before the event goes out, as a reader may ask for the name while handling it.
    text_ = text;
    // A notification is read when it shows; shown anew, it is read anew.
    tellScreenReaders(this, QAccessible::ObjectShow);
}

void makeWindowsAccessible() {
    useAccessibleInterface<FormWindow, AccessibleFormWindow>();
    useAccessibleInterface<Announcer, AccessibleAnnouncer>();
}

} // namespace forms
