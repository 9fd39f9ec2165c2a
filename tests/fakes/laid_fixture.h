// The fixture data folder for tests that play on it.
#pragma once

#include <string>

// Lays what fixture::Build lays in `exeDir`, copied from one build kept in the build
// folder for this test program (built once under a lock, again when the program
// changes): building takes half a minute under the sanitizers, copying milliseconds,
// and every test runs in a process of its own. The tests of the builder itself call
// fixture::Build.
bool LayFixture(const std::string& exeDir, std::string* error = nullptr);
