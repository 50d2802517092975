#pragma once

#include "Record.h"
#include "ScriptedDraws.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <gtest/gtest.h>
#include <optional>

// A fresh program for each test: a cleared record, scripted draws, a runtime that records run-
// time errors instead of showing them, and the main window loaded and activated. The timers'
// ticks are held: tests tick by calling the handlers, or release them to run the real ones.
class ProgramFixture : public testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    Form1& form() { return mainWindow(); }
    // Runs one trial with the given draws for coin 1 and coin 2, as the pacing tick would.
    void trial(float coin1Draw, float coin2Draw);
    // The learner clicks the button, as the platform delivers it.
    void click(forms::CommandButton& button);

    ScriptedDrawsScope scripted;
    std::optional<forms::ErrorNumber> reportedError;

  private:
    std::optional<Windows> windows_;
};
