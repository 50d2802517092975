#pragma once

#include "forms/windows/MMControl.h"

#include <QString>
#include <QStringList>
#include <vector>

// The chime files are decoded by the decoder the build made, and played through the sound server's
// client module it made: a test's process is not the program, beside which they lie. Called first
// in every test process's main().
void useBuiltSoundHelpers();
// The chime files as the build made them, beside the program.
QString builtChimePath(const QString& name);
// Its samples (16-bit mono) as a decoder gives them, from -1 to 1.
std::vector<float> builtChimeSamples(const QString& name);
// Copies a built chime into the current folder under the given name.
bool copyBuiltChime(const QString& name, const QString& as);
// Copies both built chimes into the current folder under their own names.
bool copyBuiltChimes();

// What the media control records for one chime sequence with the file.
QStringList chimeSequence(const QString& file);
QStringList assignmentsOf(const forms::MMControl& control);
