// Defaults of the sanitizers for every test program: memory that system libraries
// keep for the whole process (caches and globals they never release) is not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n";
}

// The leak check's walk over dynamically loaded libraries' thread-local blocks misreads
// this glibc's table of them (the GL driver's blocks show at addresses such as 0x17c4)
// and the check dies at exit, the test's result lost. Those blocks belong to the
// driver, whose memory is not ours (above), so they are not tracked.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
