#include "Form4.h"
#include "HelpText.h"
#include "ui/Form4Layout.h"
#include "ui/ProgramWindows.h"

Form4::Form4() : Form4(ui::form4Layout()) {}

Form4::Form4(const forms::LayoutTable& layout)
    : Form(layout.design), Picture1(*this, layout.row(u"Picture1")),
      Command1(*this, layout.row(u"Command1")), Line1(*this, layout.row(u"Line1")) {
    Command1.onClick([this] { Command1_Click(); });
}

// Printed afresh at every activation, so that coming back from another window shows the text
// once. Each line starts at the left edge; what is wider than the picture box is cut off.
void Form4::Form_Activate() {
    Picture1.cls();
    for (const QString& line : help::helpText())
        Picture1.print(line);
}

void Form4::Command1_Click() {
    Unload();
    ui::mainForm().Show();
}

// The title bar's close leads back to the main window as 閉じる does: closing the help window
// alone would leave the program running with no window at all.
void Form4::Form_QueryUnload(bool& cancel) {
    cancel = true;
    Command1_Click();
}
