#pragma once

namespace sb {

// SIGINT and SIGTERM ask the main loop to end after the frame it is in, so quitting from a
// terminal or a session manager saves like closing the window does. The one process-wide flag
// the engine has: a signal reaches the process, not a world.
void catchQuitSignals();
// The signal that asked to quit, or 0.
int quitSignal();

}  // namespace sb
