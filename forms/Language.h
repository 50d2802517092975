#pragma once

#include "Integer.h"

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

} // namespace lang
} // namespace forms
