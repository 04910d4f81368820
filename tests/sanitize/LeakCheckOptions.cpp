// Linked into the sanitizer builds only. LeakSanitizer keeps its own list of the thread-local
// blocks that __tls_get_addr hands out; with this glibc that list can hold a wild entry (seen on
// the main thread after a GL context was made and dropped), and the leak check's tracer then
// reads it and dies before reporting anything, depending only on how the environment happens to
// lay out memory. Not keeping the list costs the check nothing in strictness: a block it does not
// scan can only make a pointer look lost (a false leak), never hide a real one.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
