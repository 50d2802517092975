#pragma once

#include <QAccessible>
#include <functional>

class QObject;

namespace forms {

// Tells screen readers, if one is listening, that something about the object changed.
void tellScreenReaders(QObject* object, QAccessible::Event change);

// Tells screen readers about a change soon rather than at once, and at most a few times a
// second for each object: during a run the display cells and the coins change a hundred times
// a second, faster than anyone can listen, and every notice costs the program and the screen
// reader a message on the accessibility bus. The latest notice of an object replaces one still
// waiting, so the reader hears the state as it then is; a notice for an object that is gone by
// then is dropped. Nothing is kept while no screen reader is listening.
void tellScreenReadersSoon(QObject* object, std::function<void()> tell);

} // namespace forms
