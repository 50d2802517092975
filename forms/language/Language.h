#pragma once

#include "Integer.h"

#include <QRgb>
#include <QString>
#include <QStringView>

namespace forms {

using Single = float;

// The language's functions that the handlers are written with; a namespace of their own keeps
// Timer() apart from the Timer control.
namespace lang {

// Folds the seed into the random generator's state.
void Randomize(Single seed);
// The next draw r, 0 <= r < 1.
Single Rnd();
// Seconds since midnight.
Single Timer();

Single CSng(Integer value);
// Rounds to the nearest integer, halves to even; out of range raises the overflow error.
Integer CInt(double value);
// Floating-point division that raises the language's errors instead of giving inf or NaN.
double Divide(double dividend, double divisor);

// Decimal text with no leading blank.
QString CStr(Integer value);
// Formats with a pattern of the form "0" or "0.000": at least one whole digit and as many
// decimals as the pattern has zeros after the point, halves rounded away from zero.
QString Format(Single value, QStringView pattern);

// The classic 16-colour palette: 0 black, 1 navy, 2 green, 3 teal, 4 maroon, 5 purple, 6 olive,
// 7 light grey, 8 dark grey, 9 blue, 10 lime, 11 aqua, 12 red, 13 fuchsia, 14 yellow, 15 white.
// Another index raises the invalid procedure call error.
QRgb QBColor(Integer index);

} // namespace lang
} // namespace forms
