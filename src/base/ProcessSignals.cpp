/*
 * Ignores two write-failure signals for the whole process, including programs it later executes.
 */
#include "base/ProcessSignals.h"

#include <signal.h>

void FailWritesPastSizeLimit() {
    signal(SIGXFSZ, SIG_IGN);
}

void FailWritesToClosedPipes() {
    signal(SIGPIPE, SIG_IGN);
}
