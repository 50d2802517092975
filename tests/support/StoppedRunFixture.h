#pragma once

#include "GraphStandIn.h"
#include "ProgramFixture.h"

// A fresh program that the test can bring to where it is stopped after two trials with counts
// and shares on display, the graph window open beside the main window and the main window
// active again.
class StoppedRunFixture : public ProgramFixture {
  public:
    void stopAfterTwoTrialsWithTheGraphOpen();

    GraphStandIn graph;
};
