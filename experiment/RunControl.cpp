// Run control: starting, pacing, flickering and stopping, and setting up the window.
#include "Form1.h"

void Form1::Form_Load() {
    koma = 0;
}

void Form1::Form_Activate() {
    showRestingFaces();
    // Only between runs: coming back from the graph window during a run must leave the learner
    // the stop button, the only way to end the run short of the limit.
    if (!Timer2.isEnabled())
        Command3.setEnabled(false);
    Command5.setEnabled(false);
}

void Form1::Command1_Click() {
    Command1.setEnabled(false);
    Command3.setEnabled(true);
    Command4.setEnabled(false);
    Command5.setEnabled(false);
    Command6.setEnabled(false);
    Command7.setEnabled(false);
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
    announceRunState();
}

void Form1::Timer2_Timer() {
    Command2_Click();
}

void Form1::Timer1_Timer() {
    if (koma == 0) {
        showRestingFaces();
        koma = koma + 1;
    } else if (koma == 1) {
        coin1[1].setVisible(true);
        coin1[0].setVisible(false);
        coin2[1].setVisible(false);
        coin2[0].setVisible(true);
        koma = koma - 1;
    }
}

void Form1::Command3_Click() {
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    Command1.setEnabled(true);
    Command3.setEnabled(false);
    Command4.setEnabled(true);
    Command5.setEnabled(true);
    Command6.setEnabled(true);
    Command7.setEnabled(true);
    announceRunState();
}

// Coin 1 heads and coin 2 tails, the faces the coins rest on.
void Form1::showRestingFaces() {
    coin1[0].setVisible(true);
    coin1[1].setVisible(false);
    coin2[0].setVisible(false);
    coin2[1].setVisible(true);
}
