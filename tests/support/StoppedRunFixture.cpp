/*
 * Plays two trials between button clicks to reach a stopped run.
 */
#include "StoppedRunFixture.h"

#include <QApplication>

void StoppedRunFixture::stopAfterTwoTrialsWithTheGraphOpen() {
    click(form().Command1);
    trial(0.0f, 0.0f);
    trial(0.5f, 0.0f);
    click(form().Command3);
    // The main window is shown last to end up active.
    forms::dispatch([this] {
        graph.Show();
        form().Show();
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), form().window());
}
