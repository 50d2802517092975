#include "MessageBox.h"
#include "Runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <array>
#include <vector>

namespace forms::lang {

namespace {

using Button = QMessageBox::StandardButton;

struct ButtonSet {
    std::vector<Button> buttons; // in the order the style's default-button flags count them
    Button escape;
};

// Indexed by the style's low bits.
const std::array<ButtonSet, 6>& buttonSets() {
    static const std::array<ButtonSet, 6> sets{{
        {{QMessageBox::Ok}, QMessageBox::Ok},
        {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel},
        {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Abort},
        {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel},
        {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No},
        {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel},
    }};
    return sets;
}

constexpr int buttonSetBits = 0x7;
constexpr int defaultButtonBits = 0x300;

MsgBoxAnswer answerFor(Button button) {
    switch (button) {
    case QMessageBox::Ok:
        return MsgBoxAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgBoxAnswer::Cancel;
    case QMessageBox::Abort:
        return MsgBoxAnswer::Abort;
    case QMessageBox::Retry:
        return MsgBoxAnswer::Retry;
    case QMessageBox::Ignore:
        return MsgBoxAnswer::Ignore;
    case QMessageBox::Yes:
        return MsgBoxAnswer::Yes;
    case QMessageBox::No:
    default: // answeredButton gives only the set's buttons
        return MsgBoxAnswer::No;
    }
}

// The clicked button; a box that went without one counts as escaped.
Button answeredButton(int execResult, const ButtonSet& set) {
    const auto button = static_cast<Button>(execResult);
    return std::find(set.buttons.begin(), set.buttons.end(), button) != set.buttons.end()
               ? button
               : set.escape;
}

} // namespace

MsgBoxAnswer MsgBox(const QString& prompt, int style, const QString& title) {
    const int setIndex = style & buttonSetBits;
    const auto defaultIndex = static_cast<std::size_t>((style & defaultButtonBits) >> 8);
    if ((style & ~(buttonSetBits | defaultButtonBits)) != 0 ||
        setIndex >= static_cast<int>(buttonSets().size()))
        raise(ErrorNumber::InvalidProcedureCall);
    const ButtonSet& set = buttonSets()[static_cast<std::size_t>(setIndex)];
    if (defaultIndex >= set.buttons.size())
        raise(ErrorNumber::InvalidProcedureCall);

    // Owned by the active window so that it opens over it; that window may go while the box
    // waits (the program ending), taking the box with it.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setWindowModality(Qt::ApplicationModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setText(prompt);
    box->setTextFormat(Qt::PlainText);
    for (const Button button : set.buttons)
        box->addButton(button);
    box->setDefaultButton(set.buttons[defaultIndex]);
    box->setEscapeButton(set.escape);
    const int result = box->exec();
    delete box.data();
    if (hasEnded())
        throw detail::EndUnwind{};
    return answerFor(answeredButton(result, set));
}

} // namespace forms::lang
