#include "Form4.h"
#include "Form4Layout.h"
#include "HelpText.h"
#include "app/Windows.h"
#include "experiment/Form1.h"

using help::form4Layout;

Form4::Form4()
    : Form(form4Layout().window), Command1(*this, form4Layout().Command1),
      Line1(*this, form4Layout().Line1) {
    Command1.onClick([this] { Command1_Click(); });
}

void Form4::Form_Activate() {
    // Printed afresh at every activation, so coming back from another window shows it once.
}

void Form4::Command1_Click() {
    Unload();
    mainWindow().Show();
}

// The title bar's close leads back to the main window as 閉じる does: closing the help window
// alone would leave the program running with no window at all.
void Form4::Form_QueryUnload(bool& cancel) {
    cancel = true;
    Command1_Click();
}
