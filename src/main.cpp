/*
 * Parses the command line, then either prints the parser's message and exits or runs the game.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/launch_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedLaunch parsed = ParseLaunchOptions(args);
  // A set exit code means stop here: 0 prints to stdout, anything else to stderr.
  if (parsed.exitCode) {
    std::fputs((parsed.message + "\n").c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  std::error_code ec;
  // The error_code overload does not throw when the link cannot be read; argv[0] is used then.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return RunGame(parsed.options, ec ? std::filesystem::path(argv[0]) : self);
}
