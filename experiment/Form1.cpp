#include "Form1.h"
#include "ui/Form1Layout.h"

using ui::form1Control;

Form1::Form1()
    : Form(ui::form1Design()), Command4(*this, form1Control(u"Command4")),
      Command7(*this, form1Control(u"Command7")), Command5(*this, form1Control(u"Command5")),
      Label15(*this, form1Control(u"Label15")),
      Line1(*this, form1Control(u"Line1")), coin1{forms::Image(*this, form1Control(u"coin1(0)")),
                                                  forms::Image(*this, form1Control(u"coin1(1)"))},
      coin2{forms::Image(*this, form1Control(u"coin2(0)")),
            forms::Image(*this, form1Control(u"coin2(1)"))},
      Label1(*this, form1Control(u"Label1")), Label2(*this, form1Control(u"Label2")),
      Label3(*this, form1Control(u"Label3")), Label5(*this, form1Control(u"Label5")),
      Label7(*this, form1Control(u"Label7")), Label10(*this, form1Control(u"Label10")),
      Label11(*this, form1Control(u"Label11")), Label4(*this, form1Control(u"Label4")),
      Label6(*this, form1Control(u"Label6")), Label9(*this, form1Control(u"Label9")),
      Label8(*this, form1Control(u"Label8")), Label12(*this, form1Control(u"Label12")),
      Label13(*this, form1Control(u"Label13")), dosuu1(*this, form1Control(u"dosuu1")),
      dosuu2(*this, form1Control(u"dosuu2")), dosuu3(*this, form1Control(u"dosuu3")),
      dosuu4(*this, form1Control(u"dosuu4")), Label14(*this, form1Control(u"Label14")),
      kaku1(*this, form1Control(u"kaku1")), kaku2(*this, form1Control(u"kaku2")),
      kaku3(*this, form1Control(u"kaku3")), kaku4(*this, form1Control(u"kaku4")),
      Label16(*this, form1Control(u"Label16")), Label17(*this, form1Control(u"Label17")),
      Command3(*this, form1Control(u"Command3")), Command1(*this, form1Control(u"Command1")),
      Command6(*this, form1Control(u"Command6")), Command2(*this, form1Control(u"Command2")),
      MMControl1(*this, form1Control(u"MMControl1")),
      Timer1(*this, {.intervalMs = 3, .enabled = false, .animates = true}),
      Timer2(*this, {.intervalMs = 10, .enabled = false}) {
    Command1.onClick([this] { Command1_Click(); });
    Command2.onClick([this] { Command2_Click(); });
    Command3.onClick([this] { Command3_Click(); });
    Command4.onClick([this] { Command4_Click(); });
    Command5.onClick([this] { Command5_Click(); });
    Command6.onClick([this] { Command6_Click(); });
    Command7.onClick([this] { Command7_Click(); });
    Timer1.onTimer([this] { Timer1_Timer(); });
    Timer2.onTimer([this] { Timer2_Timer(); });
}
