/*
 * Sets the four program-wide tallies, and resets the ratio histories by assigning each a
 * default-constructed value.
 */
#include "Record.h"

void clearRecord() {
    setTallies(0, 0, 0, 0);
    for (auto* history :
         {&Module1::wariai1, &Module1::wariai2, &Module1::wariai3, &Module1::wariai4})
        *history = {};
}

void setTallies(int k1, int k2, int k3, int k4) {
    Module1::kaisuu1 = k1;
    Module1::kaisuu2 = k2;
    Module1::kaisuu3 = k3;
    Module1::kaisuu4 = k4;
}
