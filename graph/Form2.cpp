#include "Form2.h"
#include "Form2Layout.h"

using graph::form2Control;

Form2::Form2()
    : Form(graph::form2Design()), Command1(*this, form2Control(u"Command1")),
      Picture1(*this, form2Control(u"Picture1")), Line5(*this, form2Control(u"Line5")),
      Line4(*this, form2Control(u"Line4")), Label4(*this, form2Control(u"Label4")),
      Line3(*this, form2Control(u"Line3")), Label3(*this, form2Control(u"Label3")),
      Line2(*this, form2Control(u"Line2")), Label2(*this, form2Control(u"Label2")),
      Line1(*this, form2Control(u"Line1")), Label1(*this, form2Control(u"Label1")) {
    Command1.onClick([this] { Command1_Click(); });
}

// The title bar's close unloads the window in the same way, as nothing cancels it.
void Form2::Command1_Click() {
    Unload();
}
