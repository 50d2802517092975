#pragma once

#include <array>
#include <vector>

// Pearson's chi-square statistics and the tail of their distribution, for the tests that check
// the coins against chance.
namespace ChiSquare {

using Table = std::vector<std::vector<double>>;
Table table(int rows, int columns);

// Against equal expected counts in every cell.
double uniformity(const std::array<double, 4>& counts);
// Of independence between the rows and the columns of a contingency table.
double independence(const Table& counts);

// P(X >= x) for X chi-square distributed with an odd number of degrees of freedom.
double survival(double x, int degreesOfFreedom);
// The x at which survival(x) equals the level.
double critical(double level, int degreesOfFreedom);

} // namespace ChiSquare
