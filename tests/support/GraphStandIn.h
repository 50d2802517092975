#pragma once

#include "forms/Form.h"

// Stands in for the graph window: a window of the program open beside the main window that
// counts its activations.
class GraphStandIn : public forms::Form {
  public:
    GraphStandIn() : Form({QStringLiteral("graph"), {10500, 2655, 3000, 3000}}) {}
    int activations = 0;

  protected:
    void Form_Activate() override { ++activations; }
};
