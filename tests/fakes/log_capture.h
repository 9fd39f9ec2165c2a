// Collects the log lines written while it lives, in place of stderr.
#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

class LogCapture {
 public:
  LogCapture() { logging::SetSink([this](const std::string& s) { lines.push_back(s); }); }
  ~LogCapture() { logging::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};
