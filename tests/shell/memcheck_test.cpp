/*
 * Checks the live-block count in this process, then runs the built program and searches its output
 * for the leak warning.
 */
#include "shell/memcheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(MemCheck, CountsLiveBlocks) {
  int32_t before = memcheck::LiveBlocks();
  auto* p = new int(3);
  auto* a = new int[4];
  // The four-int array is one block, so the count rises by 2, not 5.
  EXPECT_EQ(memcheck::LiveBlocks(), before + 2);
  delete p;
  delete[] a;
  int* none = nullptr;
  delete none;  // releasing nothing changes nothing
  EXPECT_EQ(memcheck::LiveBlocks(), before);
}

TEST(MemCheck, CleanStartAndQuitShowsNoWarning) {
  // On a hang, timeout exits nonzero and the status check fails.
  std::string cmd = "KIRAMETH_QUIT_AFTER_FRAMES=30 timeout 120 " + std::string(KIRAMETH_BUILD_DIR) + "/kirameth 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 256> buf{};
  while (fgets(buf.data(), buf.size(), pipe.get())) output += buf.data();
  // Closed by hand for the exit status; release() stops the deleter closing it again.
  int status = pclose(pipe.release());
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("メモリーリークエラー"), std::string::npos) << output;
}

}  // namespace
