#pragma once

#include "forms/language/Integer.h"
#include "forms/language/Language.h"
#include "forms/windows/CommandButton.h"
#include "forms/windows/Form.h"
#include "forms/windows/Image.h"
#include "forms/windows/Label.h"
#include "forms/windows/Line.h"
#include "forms/windows/MMControl.h"
#include "forms/windows/Timer.h"

#include <array>

// The main window: the two coins, the outcome table and the buttons that drive the experiment.
// It runs the trials, keeps the per-window part of the record and starts the experiment over;
// the graph and the help text live in windows of their own.
class Form1 : public forms::Form {
  public:
    Form1();

    // Controls by their designer names, in the order the window creates them, each with its
    // caption and its part. The top bar:
    forms::CommandButton Command4; // "終了": asks whether to quit
    forms::CommandButton Command7; // "HELP": the help window takes this window's place
    forms::CommandButton Command5; // "初期化": after a stop, starts the experiment over from zero
    forms::Label Label15;          // "ポルテミカ": the program's title
    forms::Line Line1;             // beneath the top bar
    // The coins' faces, one box of each pair showing: index 0 heads, index 1 tails.
    std::array<forms::Image, 2> coin1, coin2;
    forms::Label Label1, Label2; // "コイン１" and "コイン２" beneath them
    // The outcome table row by row, left to right, one outcome a column from 表・表 to 裏・裏:
    // each cell is created over the ones before it, so its top and left edges cover their bottom
    // and right ones and every seam looks the same.
    forms::Label Label3, Label5, Label7, Label10, Label11; // "コイン１", its face: 表 表 裏 裏
    forms::Label Label4, Label6, Label9, Label8, Label12; // "コイン２", its face: 表 裏 表 裏
    forms::Label Label13, dosuu1, dosuu2, dosuu3, dosuu4; // "度　数", each outcome's count
    forms::Label Label14, kaku1, kaku2, kaku3, kaku4;     // "確　率", each outcome's share
    forms::Label Label16, Label17; // "実験回数" over the number of trials
    forms::CommandButton Command3; // "実験停止": stops the run
    forms::CommandButton Command1; // "実験開始": starts a run
    forms::CommandButton Command6; // "グラフ表示": opens the graph window
    // Never shown: "コインが止まる", whose click action the pacing timer's handler calls for each
    // trial, and the media control, which plays the chimes.
    forms::CommandButton Command2;
    forms::MMControl MMControl1;
    forms::Timer Timer1; // the flicker: swaps the coin pictures between trials, once a frame
    forms::Timer Timer2; // the pacing: one trial a tick, every 10 ms

    // The main window's part of the record.
    forms::Integer koma;   // the flicker's next swap: 0 shows coin 1 heads, 1 coin 1 tails
    forms::Integer goukei; // the total as the latest completed trial computed it
    forms::Integer omote1, ura1, omote2, ura2;
    forms::Single ransuu1 = 0, ransuu2 = 0;

    // The handlers, by the file of this folder that holds them.
    // RunControl.cpp: setting the window up, starting, pacing, flickering and stopping.
    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Timer2_Timer();
    void Timer1_Timer();
    void Command3_Click();
    // TrialStep.cpp: one trial.
    void Command2_Click();
    // Initialize.cpp: starting over from zero.
    void Command5_Click();
    // GraphButton.cpp: opening the graph window.
    void Command6_Click();
    // HelpButton.cpp: the help window in this window's place.
    void Command7_Click();
    // QuitConfirmation.cpp: the question before quitting, from the quit button or the title bar.
    void Command4_Click();
    void Form_QueryUnload(bool& cancel) override;

  private:
    explicit Form1(const forms::LayoutTable& layout);
    void showRestingFaces(); // RunControl.cpp
    // RunAnnouncements.cpp: what a screen reader is told of the run.
    void announceRunState();
    void announceInitialized();
};
