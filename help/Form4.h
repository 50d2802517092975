#pragma once

#include "forms/windows/CommandButton.h"
#include "forms/windows/Form.h"
#include "forms/windows/Line.h"
#include "forms/windows/PictureBox.h"

// The help window: states the problem that the experiment explores and what the main window's
// buttons do. It takes the main window's place while it is open and gives it back, loaded
// afresh, when it closes; it runs no experiment and keeps nothing of the record.
class Form4 : public forms::Form {
  public:
    Form4();

    // Controls, by their designer names.
    forms::PictureBox Picture1;
    forms::CommandButton Command1;
    forms::Line Line1;

    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Command1_Click();

  private:
    explicit Form4(const forms::LayoutTable& layout);
};
