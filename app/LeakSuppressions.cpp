// Built into the programs that open SDL in the sanitizer build only: the
// leak check's one exception, there for every run (from a test, a script
// or by hand). The session bus library that SDL opens keeps a buffer until
// the process exits; nothing of the game's is behind it.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// The exception is known; a run that meets it says nothing of it.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
