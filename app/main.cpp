// vehicle-sim: command-line entry point of Vehicle Simulator.
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kVersion = "0.1.0";

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vehicle-sim [options]\n"
      "\n"
      "Vehicle Simulator: a bike simulator, a car simulator and a sound board.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "      --version  print the version and exit\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == "-h" || arg == "--help") {
      PrintUsage(stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("Vehicle Simulator %.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
      return 0;
    }
    // Unknown options are refused so typos are not silently ignored.
    std::fprintf(stderr, "vehicle-sim: unknown option '%s'\n\n", argv[i] != nullptr ? argv[i] : "");
    PrintUsage(stderr);
    return 2;
  }
  return 0;
}
