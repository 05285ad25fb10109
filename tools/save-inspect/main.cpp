// save-inspect FILE: prints one of the game's save files (the map, the levels, the owned
// items, or any other MS-NRBF stream) as JSON on stdout. Exit status 1 with a message on
// stderr when the file cannot be read or holds no readable stream, 2 for a wrong command line.

#include <cstdio>

#include "engine/store/data_folder.h"
#include "save_json.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save-inspect FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  const auto bytes = engine::readFile(path);
  if (!bytes) {
    std::fprintf(stderr, "save-inspect: cannot read %s\n", path.c_str());
    return 1;
  }
  if (bytes->empty()) {
    std::fprintf(stderr, "save-inspect: %s is empty (the game reads it as holding nothing)\n", path.c_str());
    return 1;
  }
  std::string error;
  const auto json = blobfall::inspect::saveToJson(*bytes, error);
  if (!json) {
    std::fprintf(stderr, "save-inspect: %s is not a readable save file: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s\n", json->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  return 0;
}
