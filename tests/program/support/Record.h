#pragma once

#include "experiment/Module1.h"

// Test helpers over the program-wide record.
void clearRecord();
void setTallies(int k1, int k2, int k3, int k4);
