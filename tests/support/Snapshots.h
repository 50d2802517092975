#pragma once

#include "experiment/Form1.h"

#include <QRect>
#include <QString>
#include <ostream>
#include <vector>

// What the learner can see of the main window: the enabled states of its buttons and timers,
// the coins shown and the texts of its displays.
struct MainWindowState {
    std::vector<bool> enabled; // Command1, 3, 4, 5, 6, 7, then Timer1, Timer2
    std::vector<bool> coins;   // coin1(0), coin1(1), coin2(0), coin2(1) shown
    std::vector<QString> displays;
    bool operator==(const MainWindowState&) const = default;
};
MainWindowState stateOf(Form1& form);
std::ostream& operator<<(std::ostream& out, const MainWindowState& state);

// The program-wide record: the four tallies and the four ratio histories.
struct RecordState {
    std::vector<int> tallies;
    std::vector<int> histories;
    bool operator==(const RecordState&) const = default;
};
RecordState recordState();
