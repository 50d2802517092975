#include "Heap.h"

namespace forms {

// The Windows heap has no threshold that moves: it takes large blocks from the system and gives
// them back by itself.
void holdHeapSettings() {}

} // namespace forms
