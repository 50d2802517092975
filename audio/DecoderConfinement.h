#pragma once

namespace audio {

// Leaves the decoder process only the calls that decoding a file it has open needs: reading it,
// writing its standard output, closing, taking and giving back memory (never executable), and
// ending. Opening a file fails; any other call (a socket, a new process, a signal sent) kills the
// process on the spot. False if the kernel would not take the filter; the process must not go on
// then.
bool confineToDecoding(int file);

} // namespace audio
