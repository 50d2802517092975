/*
 * Builds the main window from a layout table and ties its events to their handlers. The public
 * constructor fetches the table and hands it to the private one, which makes each control from the
 * row bearing its name. Only once the controls exist does the body connect clicks and ticks, whose
 * work is defined in the class's other source files.
 */
#include "Form1.h"
#include "ui/Form1Layout.h"

Form1::Form1() : Form1(ui::form1Layout()) {}

// Members are built in the order the class declares them, whatever the order of this list, so
// moving an entry here changes nothing; the header's order decides which cell covers its
// neighbour's edge. The timers take their settings from form1Timers() instead of the layout.
Form1::Form1(const forms::LayoutTable& layout)
    : Form(layout.design), Command4(*this, layout.row(u"Command4")),
      Command7(*this, layout.row(u"Command7")), Command5(*this, layout.row(u"Command5")),
      Label15(*this, layout.row(u"Label15")),
      Line1(*this, layout.row(u"Line1")), coin1{forms::Image(*this, layout.row(u"coin1(0)")),
                                                forms::Image(*this, layout.row(u"coin1(1)"))},
      coin2{forms::Image(*this, layout.row(u"coin2(0)")),
            forms::Image(*this, layout.row(u"coin2(1)"))},
      Label1(*this, layout.row(u"Label1")), Label2(*this, layout.row(u"Label2")),
      Label3(*this, layout.row(u"Label3")), Label5(*this, layout.row(u"Label5")),
      Label7(*this, layout.row(u"Label7")), Label10(*this, layout.row(u"Label10")),
      Label11(*this, layout.row(u"Label11")), Label4(*this, layout.row(u"Label4")),
      Label6(*this, layout.row(u"Label6")), Label9(*this, layout.row(u"Label9")),
      Label8(*this, layout.row(u"Label8")), Label12(*this, layout.row(u"Label12")),
      Label13(*this, layout.row(u"Label13")), dosuu1(*this, layout.row(u"dosuu1")),
      dosuu2(*this, layout.row(u"dosuu2")), dosuu3(*this, layout.row(u"dosuu3")),
      dosuu4(*this, layout.row(u"dosuu4")), Label14(*this, layout.row(u"Label14")),
      kaku1(*this, layout.row(u"kaku1")), kaku2(*this, layout.row(u"kaku2")),
      kaku3(*this, layout.row(u"kaku3")), kaku4(*this, layout.row(u"kaku4")),
      Label16(*this, layout.row(u"Label16")), Label17(*this, layout.row(u"Label17")),
      Command3(*this, layout.row(u"Command3")), Command1(*this, layout.row(u"Command1")),
      Command6(*this, layout.row(u"Command6")), Command2(*this, layout.row(u"Command2")),
      MMControl1(*this, layout.row(u"MMControl1")), Timer1(*this, ui::form1Timers().Timer1),
      Timer2(*this, ui::form1Timers().Timer2) {
    Command1.onClick([this] { Command1_Click(); });
    Command2.onClick([this] { Command2_Click(); });
    Command3.onClick([this] { Command3_Click(); });
    Command4.onClick([this] { Command4_Click(); });
    Command5.onClick([this] { Command5_Click(); });
    Command6.onClick([this] { Command6_Click(); });
    Command7.onClick([this] { Command7_Click(); });
    // Timer2_Timer calls Command2_Click itself, so a paced trial does not pass through the click
    // connected above.
    Timer1.onTimer([this] { Timer1_Timer(); });
    Timer2.onTimer([this] { Timer2_Timer(); });
}
