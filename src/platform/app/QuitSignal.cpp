/*
 * Turns SIGINT and SIGTERM into a stored number; the handler does no more, since little else is
 * allowed inside a signal handler.
 */
#include "platform/app/QuitSignal.h"

#include <csignal>
#include <initializer_list>

namespace sb {

namespace {
volatile std::sig_atomic_t caught = 0;
void onSignal(int number) { caught = number; }
}  // namespace

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGINT, SIGTERM}) sigaction(number, &action, nullptr);
}

int quitSignal() { return caught; }

}  // namespace sb
