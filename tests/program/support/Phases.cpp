/*
 * Reads the main window's buttons and timers into a Phase that tests can compare and print.
 */
#include "Phases.h"

std::ostream& operator<<(std::ostream& out, const Phase& p) {
    return out << "start " << p.start << " stop " << p.stop << " quit " << p.quit << " init "
               << p.initialize << " graph " << p.graph << " help " << p.help << " flicker "
               << p.flicker << " pacing " << p.pacing;
}

Phase phaseOf(Form1& f) {
    // The order must follow the fields of Phase: all are bool, so a swap would still compile.
    return {f.Command1.isEnabled(), f.Command3.isEnabled(), f.Command4.isEnabled(),
            f.Command5.isEnabled(), f.Command6.isEnabled(), f.Command7.isEnabled(),
            f.Timer1.isEnabled(),   f.Timer2.isEnabled()};
}

bool restingFaces(Form1& f) {
    // Index 0 is the heads picture, 1 the tails.
    return f.coin1[0].isVisible() && !f.coin1[1].isVisible() && !f.coin2[0].isVisible() &&
           f.coin2[1].isVisible();
}
