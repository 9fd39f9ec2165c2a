// Lays the fixture data folder beside the executable unless the player's own is there
// (a link, or a folder without the fixture marker).
#include <cstdio>
#include <optional>
#include <string>

#include "fixture/fixture.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kirameth-fixtures <folder of the executable>\n");
    return 2;
  }
  const std::string root = argv[1];
  std::string error;
  switch (fixture::Lay(root, &error)) {
    case fixture::LayResult::LeftOwnFolder: {
      // A link that leads to no folder holds no data, but was put there on purpose
      // (make run DATA=...): left for the game to say so.
      const std::string dat = root + "/dat";
      const std::optional<std::string> target = files::LinkTarget(files::Resolve(dat));
      if (target && !files::IsDirectory(dat))
        std::printf("kirameth-fixtures: %s is a link to %s, which is no folder; left as it is (\"make run\" without "
                    "DATA lays the fixture data folder in its place)\n",
                    dat.c_str(), target->c_str());
      else
        std::printf("kirameth-fixtures: %s is a data folder of your own; left as it is\n", dat.c_str());
      return 0;
    }
    case fixture::LayResult::Laid: return 0;
    case fixture::LayResult::Failed: break;
  }
  std::fprintf(stderr, "kirameth-fixtures: %s\n", error.c_str());
  return 1;
}
