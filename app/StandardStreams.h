#pragma once

// A launcher may start the program with standard input, output or error closed. The next file
// the program opened would then take that number (the X server's connection, an event counter),
// and whatever is written to the stream, by the program or the decoder it starts, which inherits
// it, would go into that file. Each closed one of the three is opened on /dev/null; called first
// thing, before anything else opens a file.
void openClosedStandardStreams();
