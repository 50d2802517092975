// The graph button: opens the one graph window beside the main window, or brings it forward;
// either way its activation draws the graph.
#include "Form1.h"
#include "ui/ProgramWindows.h"

void Form1::Command6_Click() {
    ui::graphForm().Show();
}
