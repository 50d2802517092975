#include "Form2.h"
#include "ui/Form2Layout.h"

Form2::Form2() : Form2(ui::form2Layout()) {}

Form2::Form2(const forms::LayoutTable& layout)
    : Form(layout.design), Command1(*this, layout.row(u"Command1")),
      Picture1(*this, layout.row(u"Picture1")), Line5(*this, layout.row(u"Line5")),
      Line4(*this, layout.row(u"Line4")), Label4(*this, layout.row(u"Label4")),
      Line3(*this, layout.row(u"Line3")), Label3(*this, layout.row(u"Label3")),
      Line2(*this, layout.row(u"Line2")), Label2(*this, layout.row(u"Label2")),
      Line1(*this, layout.row(u"Line1")), Label1(*this, layout.row(u"Label1")) {
    Command1.onClick([this] { Command1_Click(); });
}

// The title bar's close unloads the window in the same way, as nothing cancels it.
void Form2::Command1_Click() {
    Unload();
}
