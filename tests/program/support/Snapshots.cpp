/*
 * Copies what the main window shows, and the tallies and histories behind it, into plain values,
 * so a test can take a snapshot before an action and another after it and compare them with ==.
 */
#include "Snapshots.h"
#include "experiment/Module1.h"

MainWindowState stateOf(Form1& f) {
    MainWindowState state{phaseOf(f), {}, {}};
    // The entries carry no names, so their order here decides which control each one stands for.
    for (forms::Image* coin : {&f.coin1[0], &f.coin1[1], &f.coin2[0], &f.coin2[1]})
        state.coins.push_back(coin->isVisible());
    for (forms::Label* display : {&f.dosuu1, &f.dosuu2, &f.dosuu3, &f.dosuu4, &f.kaku1, &f.kaku2,
                                  &f.kaku3, &f.kaku4, &f.Label17})
        state.displays.push_back(display->caption());
    return state;
}

std::ostream& operator<<(std::ostream& out, const MainWindowState& state) {
    out << state.phase << " coins";
    for (const bool shown : state.coins)
        out << ' ' << shown;
    out << " displays";
    for (const QString& text : state.displays)
        out << " '" << text.toStdString() << '\'';
    return out;
}

RecordState recordState() {
    using namespace Module1;
    RecordState state;
    state.tallies = {kaisuu1.value(), kaisuu2.value(), kaisuu3.value(), kaisuu4.value()};
    // The histories lie end to end, each over its whole index range, entries no trial has written
    // included.
    for (const RatioHistory* history : {&wariai1, &wariai2, &wariai3, &wariai4})
        for (int c = RatioHistory::lowerBound(); c <= RatioHistory::upperBound(); ++c)
            state.histories.push_back((*history)(c).value());
    return state;
}
