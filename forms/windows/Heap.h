#pragma once

namespace forms {

// Holds the C library's heap to the settings the program is measured with; called before the
// program starts any thread.
void holdHeapSettings();

} // namespace forms
