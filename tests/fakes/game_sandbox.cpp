/*
 * Resets the shared globals before and after a test and collects its log lines.
 */
#include "fakes/game_sandbox.h"

#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"
#include "state/settings.h"

GameSandbox::GameSandbox() {
  ResetGameState();
  SetDefaultSettings();
  files::SetExeDir(dir.path());
  files::CreateFolders(DataDir);
  logging::ResetOnce();
  logging::SetSink([this](const std::string& line) { log.push_back(line); });
}

GameSandbox::~GameSandbox() {
  // The sink captures `this`, so it goes before `log` does.
  logging::SetSink({});
  ResetGameState();
}
