#pragma once

#include "experiment/Module1.h"
#include "forms/language/Integer.h"
#include "forms/windows/CommandButton.h"
#include "forms/windows/Form.h"
#include "forms/windows/Label.h"
#include "forms/windows/Line.h"
#include "forms/windows/PictureBox.h"

// The graph window: each outcome's share of all tosses against the number of times it has come
// up, a colour legend and a close button. It draws the whole graph again over its picture every
// time it becomes the program's active window; it never clears the picture and never changes
// the experiment record, and it does not follow trials that run while it stays active.
class Form2 : public forms::Form {
  public:
    Form2();

    // Controls, by their designer names, in the order the window creates them.
    forms::CommandButton Command1;
    forms::PictureBox Picture1;
    forms::Line Line5;
    forms::Line Line4;
    forms::Label Label4;
    forms::Line Line3;
    forms::Label Label3;
    forms::Line Line2;
    forms::Label Label2;
    forms::Line Line1;
    forms::Label Label1;

    // The counter of every loop of the drawing.
    forms::Integer i;

    void Form_Activate() override; // RatioGraph.cpp: draws the graph
    void Command1_Click();         // Form2.cpp: closes the window

  private:
    explicit Form2(const forms::LayoutTable& layout);
    // RatioGraph.cpp
    void printAt(forms::Single x, forms::Single y, const QString& text);
    forms::Integer drawCurve(forms::Integer kaisuu, const Module1::RatioHistory& wariai,
                             QRgb colour);
    static QString curveEnd(const forms::Label& legend, forms::Integer percent);
};
