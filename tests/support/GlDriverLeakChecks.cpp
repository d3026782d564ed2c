// LeakSanitizer's end-of-process check stops every thread to scan them, and beside llvmpipe's
// worker threads its tracer can crash ("Tracer caught signal 11"), failing a test that passed.
// Test programs that make a GL context therefore run without the leak check; the others, and
// the game itself, keep it.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
