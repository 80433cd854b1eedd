// tr716: the command-line tool. main only dispatches to one file per command.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: tr716 COMMAND [options]\n");
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "tr716: unknown command '%s'\n", argv[1]);
  return 2;
}
