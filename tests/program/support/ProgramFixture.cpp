/*
 * Starts and ends the program around a test: the runtime is reset, ticks held and the reporter set
 * before the windows exist.
 */
#include "ProgramFixture.h"

#include <QCoreApplication>
#include <QPushButton>

void ProgramFixture::SetUp() {
    forms::restartForTests();
    forms::Timer::holdTicks(true);
    forms::setErrorReporter(
        [this](const forms::RuntimeError& error) { reportedError = error.number(); });
    clearRecord();
    windows_.emplace();
    forms::dispatch([this] { form().Show(); });
}

void ProgramFixture::TearDown() {
    forms::Timer::holdTicks(false);
    forms::restartForTests();
    windows_.reset();
    // The reporter captures this fixture, so it must not outlive it.
    forms::setErrorReporter(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramFixture::trial(float coin1Draw, float coin2Draw) {
    // Queued before the tick, coin 1 first.
    scripted.draws().push({coin1Draw, coin2Draw});
    forms::dispatch([this] { form().Timer2_Timer(); });
}

void ProgramFixture::click(forms::CommandButton& button) {
    forms::dispatch([&] { static_cast<QPushButton*>(button.widget())->click(); });
}
