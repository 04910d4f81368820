#pragma once

namespace sb {

// With SWITCHBACK_TRACE_STARTUP set, each mark prints the milliseconds since the program's
// static start and since the previous mark to stderr, so a slow launch shows where its time
// went. Without it a mark is one test of a flag.
void traceStartup(const char* what);

}  // namespace sb
