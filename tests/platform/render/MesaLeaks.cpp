// Mesa's context creation (EGL and llvmpipe's JIT) keeps allocations that LeakSanitizer reports
// from frames it cannot name, so no suppression pattern can single them out. The GL tests
// therefore run without leak checks; scurry_render_tests keeps them for the CPU side.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
