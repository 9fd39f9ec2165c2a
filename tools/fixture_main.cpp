// Lays the fixture data folder beside the executable unless the player's own is there
// (a link, or a folder without the fixture marker).
#include <cstdio>
#include <string>

#include "fixture/fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kirameth-fixtures <folder of the executable>\n");
    return 2;
  }
  const std::string root = argv[1];
  std::string error;
  switch (fixture::Lay(root, &error)) {
    case fixture::LayResult::LeftOwnFolder:
      std::printf("kirameth-fixtures: %s/dat is a data folder of your own; left as it is\n", root.c_str());
      return 0;
    case fixture::LayResult::Laid: return 0;
    case fixture::LayResult::Failed: break;
  }
  std::fprintf(stderr, "kirameth-fixtures: %s\n", error.c_str());
  return 1;
}
