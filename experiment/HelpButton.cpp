// The HELP button: the help window takes the main window's place.
#include "Chime.h"
#include "Form1.h"
#include "ui/ProgramWindows.h"

void Form1::Command7_Click() {
    // The chime starts first and plays on while the windows change.
    playChime(MMControl1, QStringLiteral("pinpon.wav"));
    // The window and every control go, the timers included; other windows stay as they are.
    Unload();
    // The program does not end in between: it ends only when no window is loaded once the
    // handler has returned.
    ui::helpForm().Show();
}
