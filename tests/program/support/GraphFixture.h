#pragma once

#include "ProgramFixture.h"
#include "forms/widgets/PictureBoxWidget.h"
#include "graph/Form2.h"
#include "support/CaseNames.h"

#include <ostream>
#include <vector>

namespace forms {
void PrintTo(const DrawingOperation& operation, std::ostream* out);
}

// The program with its graph window at hand; the canvas logs what it draws.
class GraphFixture : public ProgramFixture {
  public:
    void SetUp() override;
    void TearDown() override;

    Form2& graph() { return graphWindow(); }
    // The learner clicks the main window's graph button.
    void pressGraphButton();
    // The learner clicks into the main window, or into the graph window, of this program.
    void backToMainWindow();
    void bringGraphForward();
    // Trials decided by the test, by outcome number.
    void trials(std::initializer_list<int> outcomes);

    const std::vector<forms::DrawingOperation>& operations() {
        return graph().Picture1.operations();
    }
    // How many times the graph has been drawn since its window was loaded.
    int drawings();
    // The colour at a plot point as the window shows it: the first device pixel of its pixel.
    QRgb shownAt(forms::Single x, forms::Single y);
    // Whether the canvas's picture has the colour in any device pixel of the plot point's pixel.
    bool holds(forms::Single x, forms::Single y, QRgb colour);
};
