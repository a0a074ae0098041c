#pragma once

// Signals that would end the program part way through its work, for a
// condition that a failed write reports as well.

// A write past the file-size limit (ulimit -f) fails with EFBIG, as on a
// full disk, and the save gives its own message and keeps the old file,
// instead of the program being killed with the player's changes unsaved.
void FailWritesPastSizeLimit();

// A write to a standard output or error whose reader has gone (a closed
// pipe, a restarted journal) fails with EPIPE instead of killing the
// program: the game's windows have no use for those streams but the
// toolkit's warnings.
void FailWritesToClosedPipes();
