#pragma once

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Integer.h"
#include "forms/Label.h"
#include "forms/Language.h"
#include "forms/Line.h"
#include "forms/MMControl.h"
#include "forms/Timer.h"

#include <array>

// The main window: the two coins, the outcome table and the buttons that drive the experiment.
// It runs the trials, keeps the per-window part of the record and starts the experiment over;
// the graph and the help text live in windows of their own.
class Form1 : public forms::Form {
  public:
    Form1();

    // Controls, by their designer names. Index 0 of a coin pair is heads, index 1 tails.
    forms::CommandButton Command4, Command7, Command5;
    forms::Label Label15;
    forms::Line Line1;
    std::array<forms::Image, 2> coin1, coin2;
    forms::Label Label1, Label2;
    // The outcome table row by row, left to right: each cell is created over the ones before it,
    // so its top and left edges cover their bottom and right ones and every seam looks the same.
    forms::Label Label3, Label5, Label7, Label10, Label11;
    forms::Label Label4, Label6, Label9, Label8, Label12;
    forms::Label Label13, dosuu1, dosuu2, dosuu3, dosuu4;
    forms::Label Label14, kaku1, kaku2, kaku3, kaku4;
    forms::Label Label16, Label17;
    forms::CommandButton Command3, Command1, Command6, Command2;
    forms::MMControl MMControl1;
    forms::Timer Timer1, Timer2;

    // The main window's part of the record.
    forms::Integer koma;   // the flicker phase: 0 shows coin 1 heads, 1 coin 1 tails
    forms::Integer goukei; // the total as the latest completed trial computed it
    forms::Integer omote1, ura1, omote2, ura2;
    forms::Single ransuu1 = 0, ransuu2 = 0;

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Command4_Click();
    void Command7_Click();
    void Form_QueryUnload(bool& cancel) override;

  private:
    void showRestingFaces();
};
