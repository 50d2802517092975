// Initialize: after a stop, start the experiment over from zero with a chime.
#include "Chime.h"
#include "Form1.h"
#include "Module1.h"

using namespace Module1;

void Form1::Command5_Click() {
    playChime(MMControl1, QStringLiteral("pinpon.wav"));
    koma = 0;
    kaisuu1 = 0;
    kaisuu2 = 0;
    kaisuu3 = 0;
    kaisuu4 = 0;
    showRestingFaces();
    Command3.setEnabled(false);
    Command5.setEnabled(false);
    // The total keeps showing the last run's number until the next trial writes it.
    for (forms::Label* display :
         {&dosuu1, &dosuu2, &dosuu3, &dosuu4, &kaku1, &kaku2, &kaku3, &kaku4})
        display->setCaption(QString());
    announceInitialized();
}
