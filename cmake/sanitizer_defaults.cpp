// Linked into every executable of the sanitized build. The sanitizers ask for these
// functions at start-up; options given in the environment still take precedence.
//
// A finding ends the program with status 86, never 0 or 1, so a test that expects the
// game's own error exit cannot mistake a sanitizer's report for it.

extern "C" {

// Shared libraries are never unloaded in this build. The graphics driver is unloaded when
// the window closes, and the leak report would then show its allocations as coming from
// an unknown module that no suppression can name.
int dlclose(void*) {
    return 0;
}

const char* __asan_default_options() {
    return "exitcode=86:detect_stack_use_after_return=1:strict_string_checks=1:"
           "check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() {
    return "exitcode=86:print_stacktrace=1:halt_on_error=1";
}

// Leaks inside the window system's and the graphics driver's libraries, which keep
// per-process caches until exit. Only third-party libraries are named here, never the
// game's own code.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";  // SDL's connection to the session bus
}
}
