// Linked into the sanitizer builds only. Mesa's driver keeps 240 bytes from its start-up that only
// its own globals point to, and unloads at exit before LeakSanitizer looks: the bytes would show
// as a leak from a library that has no name any more (and LeakSanitizer's full unwinder, which
// could name the caller, deadlocks against the driver's threads). Left mapped, the driver's
// globals are scanned like any others, so no suppression is needed and none hides a real leak.
extern "C" int dlclose(void*) { return 0; }
