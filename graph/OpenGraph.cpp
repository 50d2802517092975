// The main window's graph button: opens the one graph window beside the main window, or brings
// it forward; either way its activation draws the graph.
#include "Form2.h"
#include "app/Windows.h"
#include "experiment/Form1.h"

void Form1::Command6_Click() {
    graphWindow().Show();
}
