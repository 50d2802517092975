#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The moments a driven program prints for the process that started it: one line a step, the
// step's name and the moment it was taken.
namespace drivers {

// The steady clock in nanoseconds: the same for every process on the machine, so that a child
// can print a moment that its parent compares with its own.
qint64 monotonicNanoseconds();

// Prints the step and the moment, at once.
void printMoment(const char* step);

// The moment the lines print for the step; -1 where they print none.
qint64 momentOf(const QStringList& lines, const QString& step);

} // namespace drivers
