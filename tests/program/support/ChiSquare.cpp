/*
 * Computes chi-square statistics from counts and converts between a statistic and its tail
 * probability, holding no state. The caller supplies the degrees of freedom that fit the
 * statistic: 3 for the four cells of uniformity, (rows - 1) * (columns - 1) for independence.
 */
#include "ChiSquare.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace ChiSquare {

Table table(int rows, int columns) {
    return Table(rows, std::vector<double>(columns, 0.0));
}

double uniformity(const std::array<double, 4>& counts) {
    const double expected = std::accumulate(counts.begin(), counts.end(), 0.0) / counts.size();
    double statistic = 0;
    for (double observed : counts)
        statistic += (observed - expected) * (observed - expected) / expected;
    return statistic;
}

double independence(const Table& counts) {
    // The first row sets the number of columns, so the table needs at least one row and none
    // longer than the first.
    std::vector<double> rowSums(counts.size(), 0.0), columnSums(counts.front().size(), 0.0);
    double total = 0;
    for (std::size_t r = 0; r < counts.size(); ++r)
        for (std::size_t c = 0; c < counts[r].size(); ++c) {
            rowSums[r] += counts[r][c];
            columnSums[c] += counts[r][c];
            total += counts[r][c];
        }
    double statistic = 0;
    for (std::size_t r = 0; r < counts.size(); ++r)
        for (std::size_t c = 0; c < counts[r].size(); ++c) {
            // A row or column that sums to zero makes this 0, and the division below then gives
            // NaN.
            const double expected = rowSums[r] * columnSums[c] / total;
            statistic += (counts[r][c] - expected) * (counts[r][c] - expected) / expected;
        }
    return statistic;
}

// For odd k the tail has a closed form (Abramowitz and Stegun 26.4.4):
// Q(x; k) = erfc(sqrt(x / 2)) + sqrt(2 / pi) e^(-x/2) sum_{j=1}^{(k-1)/2} x^(j-1/2) / (2j-1)!!
double survival(double x, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || degreesOfFreedom % 2 == 0)
        throw std::invalid_argument("odd degrees of freedom only");
    double sum = 0;
    double term = std::sqrt(x);
    for (int j = 1; j <= (degreesOfFreedom - 1) / 2; ++j) {
        sum += term;
        // Turns term j into term j + 1: for 5 degrees of freedom the sum is sqrt(x) + x * sqrt(x)
        // / 3.
        term *= x / (2 * j + 1);
    }
    return std::erfc(std::sqrt(x / 2)) + std::sqrt(2 / std::numbers::pi) * std::exp(-x / 2) * sum;
}

// The tail falls as x grows, so bisection finds the point.
double critical(double level, int degreesOfFreedom) {
    double low = 0, high = 1000;
    // 200 halvings shrink the interval of 1000 to the limit of a double.
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (survival(middle, degreesOfFreedom) > level ? low : high) = middle;
    }
    return low;
}

} // namespace ChiSquare
