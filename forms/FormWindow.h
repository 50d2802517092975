#pragma once

#include <QWidget>

namespace forms {

class Form;

// The native window of a loaded form: paints the form's lines beneath its controls and hands
// the title bar's close to the form.
class FormWindow : public QWidget {
  public:
    explicit FormWindow(Form& form);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Form& form_;
};

} // namespace forms
