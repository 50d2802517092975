/*
 * Brings the program by clicks to a stopped run with the graph open, and asserts the main window
 * is active.
 */
#include "StoppedRunFixture.h"

#include <QApplication>

void StoppedRunFixture::stopAfterTwoTrialsWithTheGraphOpen() {
    click(form().Command1);
    trials({1, 3});
    click(form().Command3);
    pressGraphButton();
    backToMainWindow();
    ASSERT_TRUE(graph().isLoaded());
    ASSERT_EQ(QApplication::activeWindow(), form().window());
}
