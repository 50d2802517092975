#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

// What a test saw of a message box while it was waiting for its answer.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    int buttonCount = 0;
    QMessageBox::StandardButtons buttons;
    std::map<QMessageBox::StandardButton, QString> buttonTexts;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton focusedButton = QMessageBox::NoButton;
};

// Answers every modal message box that opens while it lives, the way a user would: it watches
// for the application's modal box from the event loop the box runs, notes what it shows and
// replies. A box that the reply leaves open is rejected after a while and fails the test.
class ModalBoxAnswerer : public QObject {
  public:
    using Reply = std::function<void(QMessageBox&)>;
    explicit ModalBoxAnswerer(Reply reply);

    static Reply click(QMessageBox::StandardButton button);
    static Reply press(Qt::Key key); // to the widget holding the focus, as typed
    static Reply closeBox();         // the box's own title-bar close

    const std::vector<SeenBox>& seen() const { return seen_; }

  private:
    void look();

    Reply reply_;
    QTimer poll_;
    std::vector<SeenBox> seen_;
    QPointer<QMessageBox> answered_;
    int pollsSinceAnswer_ = 0;
};
