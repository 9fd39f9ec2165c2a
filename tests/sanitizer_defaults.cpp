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
