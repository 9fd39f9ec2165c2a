// Runs a piece of work in a child process of the test program, under two bounds:
// the memory it may take at once, and a time after which it counts as hung. A hostile
// file that makes a reader allocate gigabytes or wait for ever then fails its test
// instead of taking the machine or the whole run with it.
//
// The time bound only catches hangs: it is far above what the work needs, never a
// measure of speed. Memory is held by an address-space limit on the child and, in
// sanitizer builds (whose shadow memory needs a vast address space), measured as the
// most heap the work held at once.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>

// The work returns true when what it checked holds; its own gtest expectations do not
// reach the parent, so it says what failed on stderr.
testing::AssertionResult RunBounded(const std::function<bool()>& work, size_t memoryLimit,
                                    std::chrono::seconds timeLimit = std::chrono::seconds(60));
