#pragma once

#include "Phases.h"
#include "experiment/Form1.h"

#include <QRect>
#include <QString>
#include <ostream>
#include <vector>

// What the learner can see of the main window: its phase, the coins shown and the texts of its
// displays.
struct MainWindowState {
    Phase phase;
    std::vector<bool> coins; // coin1(0), coin1(1), coin2(0), coin2(1) shown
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
