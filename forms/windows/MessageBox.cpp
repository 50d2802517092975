#include "MessageBox.h"
#include "Runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace forms::lang {

MsgBoxAnswer MsgBox(const QString& prompt, int style, const QString& title) {
    if (style != MsgBoxStyle::YesNo)
        raise(ErrorNumber::InvalidProcedureCall);

    // Owned by the active window so that it opens over it; that window may go while the box
    // waits (the program ending), taking the box with it.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setWindowModality(Qt::ApplicationModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setText(prompt);
    box->setTextFormat(Qt::PlainText);
    box->addButton(QMessageBox::Yes);
    box->addButton(QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    const int result = box->exec();
    delete box.data();
    if (hasEnded())
        throw detail::EndUnwind{};
    // A box that went without a click counts as escaped.
    return result == QMessageBox::Yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No;
}

} // namespace forms::lang
