// Mesa's context creation (EGL and llvmpipe's JIT) keeps allocations that LeakSanitizer reports
// from frames it cannot name, so no suppression pattern can single them out. Test programs that
// make a context therefore run without leak checks; the programs that make none keep them.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
