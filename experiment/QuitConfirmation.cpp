// The way out: the end chime, the question, and the end on Yes.
#include "Chime.h"
#include "Form1.h"
#include "forms/windows/MessageBox.h"
#include "forms/windows/Runtime.h"

using namespace forms::lang;

void Form1::Command4_Click() {
    // The question follows at once, while the chime sounds.
    playChime(MMControl1, QStringLiteral("endpinpon.wav"));
    const MsgBoxAnswer answer = MsgBox(QStringLiteral("終了していいですか？"), MsgBoxStyle::YesNo,
                                       QStringLiteral("ポルテミカ"));
    // Yes: every window goes, the graph window too, and no handler runs any more.
    if (answer == MsgBoxAnswer::Yes)
        forms::End();
    // No: nothing has changed.
}

// The title bar's close is the quit button's way out, and only while that button is offered:
// during a run it does nothing, as the quit button cannot be clicked then.
void Form1::Form_QueryUnload(bool& cancel) {
    cancel = true;
    if (Command4.isEnabled())
        Command4_Click();
}
