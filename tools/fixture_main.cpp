// Lays the fixture data folder beside the executable unless a real one is there.
#include <cstdio>
#include <string>

#include "fixture/fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kirameth-fixtures <folder of the executable>\n");
    return 2;
  }
  std::string root = argv[1];
  if (fixture::HasRealData(root)) {
    std::printf("kirameth-fixtures: %s/dat is a real data folder; left as it is\n", root.c_str());
    return 0;
  }
  std::string error;
  if (!fixture::Build(root, &error)) {
    std::fprintf(stderr, "kirameth-fixtures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
