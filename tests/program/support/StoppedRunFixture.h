#pragma once

#include "GraphFixture.h"

// A fresh program that the test can bring to where it is stopped after two trials with counts
// and shares on display, the graph window open beside the main window and the main window
// active again.
class StoppedRunFixture : public GraphFixture {
  public:
    void stopAfterTwoTrialsWithTheGraphOpen();
};
