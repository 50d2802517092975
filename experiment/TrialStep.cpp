// One trial: toss both coins, count the outcome, show the counts and shares, record each
// outcome's share in its history, or stop the run once an outcome has passed the limit.
#include "Form1.h"
#include "Module1.h"
#include "forms/windows/Runtime.h"

using namespace forms::lang;
using forms::Integer;
using forms::Single;
using namespace Module1;

namespace {

constexpr Single headsThreshold = 0.5f;
constexpr Single percentFactor = 100.0f;

// Tosses one coin: a draw below one half shows heads (index 0), any other draw tails.
void toss(Single& ransuu, std::array<forms::Image, 2>& coin, Integer& omote, Integer& ura) {
    Randomize(Timer());
    ransuu = Rnd();
    if (ransuu < headsThreshold) {
        coin[0].setVisible(true);
        coin[1].setVisible(false);
        omote = 1;
    } else {
        coin[1].setVisible(true);
        coin[0].setVisible(false);
        ura = 1;
    }
}

// Each helper speaks the record's own names: an outcome's tally kaisuu of the total goukei.
void showShare(forms::Label& kaku, Integer kaisuu, Integer goukei) {
    const auto share = static_cast<Single>(Divide(CSng(kaisuu), CSng(goukei)));
    kaku.setCaption(Format(share, u"0.000"));
}

// The index is checked first. The quotient is never stored as a single: it is multiplied by the
// factor in double precision and rounded to the nearest whole percent, halves to even.
void recordShare(RatioHistory& wariai, Integer kaisuu, Integer goukei) {
    Integer& entry = wariai(kaisuu);
    entry = CInt(Divide(CSng(kaisuu), CSng(goukei)) * percentFactor);
}

} // namespace

void Form1::Command2_Click() {
    // No flicker while the coins are tossed: the faces this trial shows must stay put.
    Timer1.setEnabled(false);
    // Each coin from a fresh seeding on the clock.
    toss(ransuu1, coin1, omote1, ura1);
    toss(ransuu2, coin2, omote2, ura2);
    // Count the outcome; exactly one of the four tests holds.
    if (omote1 == 1 && omote2 == 1)
        kaisuu1 = kaisuu1 + 1;
    else if (omote1 == 1 && ura2 == 1)
        kaisuu2 = kaisuu2 + 1;
    else if (ura1 == 1 && omote2 == 1)
        kaisuu3 = kaisuu3 + 1;
    else if (ura1 == 1 && ura2 == 1)
        kaisuu4 = kaisuu4 + 1;
    // Clear the faces whichever way the trial goes on, so the next outcome rests on the next
    // draws alone.
    omote1 = 0;
    ura1 = 0;
    omote2 = 0;
    ura2 = 0;
    // The first tally past the limit ends the run here: the displays keep the previous trial's
    // values, no history entry is written and the flicker stays off.
    if (kaisuu1 > limit || kaisuu2 > limit || kaisuu3 > limit || kaisuu4 > limit) {
        Command3_Click();
        Command1.setEnabled(false);
        return;
    }
    // The counts, the total and the shares, as this trial leaves them.
    dosuu1.setCaption(CStr(kaisuu1));
    dosuu2.setCaption(CStr(kaisuu2));
    dosuu3.setCaption(CStr(kaisuu3));
    dosuu4.setCaption(CStr(kaisuu4));
    goukei = ((kaisuu1 + kaisuu2) + kaisuu3) + kaisuu4;
    Label17.setCaption(CStr(goukei));
    showShare(kaku1, kaisuu1, goukei);
    showShare(kaku2, kaisuu2, goukei);
    showShare(kaku3, kaisuu3, goukei);
    showShare(kaku4, kaisuu4, goukei);
    // Each outcome's share at its current tally, for the graph.
    recordShare(wariai1, kaisuu1, goukei);
    recordShare(wariai2, kaisuu2, goukei);
    recordShare(wariai3, kaisuu3, goukei);
    recordShare(wariai4, kaisuu4, goukei);
    // Let the window repaint and handle waiting clicks and activations, so the learner sees every
    // trial and can stop the run.
    forms::DoEvents();
    // The flicker resumes between trials, unless a stop handled during the pause above ended the
    // run: then the coins stand still.
    if (Timer2.isEnabled())
        Timer1.setEnabled(true);
}
