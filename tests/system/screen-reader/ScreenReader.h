#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <vector>

// Stands in for a screen reader in the test's own process: Qt's accessibility is on while it
// lives, and it keeps every notice the program sends.
class ScreenReader {
  public:
    struct Notice {
        QPointer<QObject> object;
        QAccessible::Event type;
        QString name;        // the object's name as the notice found it
        QString removedText; // text updates only
        QString insertedText;
    };

    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Whether Qt's bridge has reached the accessibility bus, after waiting for it if need be.
    bool isListening();
    std::vector<Notice> noticesAbout(const QObject* object, QAccessible::Event type) const;
    // Runs the event loop until a notice of the type about the object has come, or for a time
    // far longer than any notice waits; says whether it came.
    bool waitFor(const QObject* object, QAccessible::Event type);
    // Runs the event loop for longer than any notice waits, so that every one has gone out.
    void letNoticesGoOut();
    void forget() { notices_.clear(); }

  private:
    static void receive(QAccessibleEvent* event);

    std::vector<Notice> notices_;
};
