#pragma once

// What the event loop does between two events: handles whatever is waiting, the activation
// that an unloaded window hands on included, and deletes the windows that handlers unloaded.
void processPendingEvents();
