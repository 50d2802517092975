/*
 * Polls for an active modal message box on a repeating timer, which keeps firing while the box's
 * own event loop blocks the code that opened it. The answerer must therefore exist before the box
 * opens. look() records a new box before handing it to the reply, so seen() stays usable after the
 * box is gone. The static functions build the usual replies.
 */
#include "ModalBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int pollMs = 5;
constexpr int pollsBeforeGivingUp = 2000; // ten seconds

SeenBox snapshot(const QMessageBox& box) {
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    seen.modality = box.windowModality();
    seen.buttonCount = static_cast<int>(box.buttons().size());
    seen.buttons = box.standardButtons();
    // Buttons that are not standard ones share the NoButton key, so the last one's text stays;
    // buttonCount still includes them.
    for (QAbstractButton* button : box.buttons())
        seen.buttonTexts[box.standardButton(button)] = button->text();
    seen.defaultButton = box.standardButton(box.defaultButton());
    // With no focus, or focus on something other than a button, focusedButton stays NoButton.
    if (auto* focused = qobject_cast<QAbstractButton*>(box.focusWidget()))
        seen.focusedButton = box.standardButton(focused);
    return seen;
}

} // namespace

ModalBoxAnswerer::ModalBoxAnswerer(Reply reply) : reply_(std::move(reply)) {
    poll_.setInterval(pollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { look(); });
    poll_.start();
}

void ModalBoxAnswerer::look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    // The guarded pointer clears itself when a box is destroyed, so a later box at the same
    // address still counts as new.
    if (box != answered_) {
        // Set before the reply runs, so that if the reply processes events, a nested look() does
        // not answer the same box twice.
        answered_ = box;
        pollsSinceAnswer_ = 0;
        seen_.push_back(snapshot(*box));
        reply_(*box);
    } else if (++pollsSinceAnswer_ == pollsBeforeGivingUp) {
        ADD_FAILURE() << "the reply left the box open";
        box->reject();
    }
}

ModalBoxAnswerer::Reply ModalBoxAnswerer::click(QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) {
        QAbstractButton* target = box.button(button);
        if (!target) {
            ADD_FAILURE() << "the box has no button " << button;
            box.reject();
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    };
}

ModalBoxAnswerer::Reply ModalBoxAnswerer::press(Qt::Key key) {
    return [key](QMessageBox& box) {
        QWidget* focused = box.focusWidget();
        // With no focused child the key goes to the box itself.
        QTest::keyClick(focused ? focused : &box, key);
    };
}

ModalBoxAnswerer::Reply ModalBoxAnswerer::closeBox() {
    return [](QMessageBox& box) { box.close(); };
}
