#pragma once

// Every shown window of the program comes to the front; the one that was active last (or the
// question being asked) takes the focus again, so that no window of the program changes its
// activation. What the first start does when a later one asks.
void raiseWindows();
