#include <cstdio>
#include <string>
#include <vector>

#include "app/launch_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedLaunch parsed = ParseLaunchOptions(args);
  if (parsed.exitCode) {
    std::fputs((parsed.message + "\n").c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  return 0;
}
