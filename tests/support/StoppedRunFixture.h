#pragma once

#include "GraphStandIn.h"
#include "ProgramFixture.h"

// A fresh program in which the learner clicks as the platform delivers clicks, and can bring
// the program to where it is stopped after two trials with counts and shares on display, the
// graph window open beside the main window and the main window active again.
class StoppedRunFixture : public ProgramFixture {
  public:
    void click(forms::CommandButton& button);
    void stopAfterTwoTrialsWithTheGraphOpen();

    GraphStandIn graph;
};
