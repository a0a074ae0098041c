// LeakSanitizer reports at exit, after the graphics stack has unloaded the
// libraries it opened: an allocation of theirs is then named "<unknown
// module>" and no suppression by library name can match it, so whether the
// test passes would depend on the machine's graphics packages. Keeping every
// library loaded to the end lets the suppressions name them; a leak of the
// game's own code is still reported.
extern "C" int dlclose(void*) {
    return 0;
}
