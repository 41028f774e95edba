#pragma once
// Stands in for xdg-open while it lives: a script that writes how many
// arguments it got, then each on its own line, into a file.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/open_link.h"
#include "unit/temp_folder.h"

namespace link_test {

namespace fs = std::filesystem;

class RecordingOpener {
 public:
  RecordingOpener() {
    script_ = dir_ / "opener";
    record_ = dir_ / "record";
    std::ofstream(script_) << "#!/bin/sh\n"
                           << "out=\"" << record_.string() << "\"\n"
                           << "echo \"$#\" > \"$out.tmp\"\n"
                           << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                           << "mv \"$out.tmp\" \"$out\"\n";
    fs::permissions(script_, fs::perms::owner_all);
    pf::SetLinkOpener(script_);
  }
  ~RecordingOpener() { pf::SetLinkOpener("xdg-open"); }

  // What the opener was given, once it ran; "" when it did not run in time.
  std::string Wait(double seconds = 5) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(record_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const fs::path& dir() const { return dir_; }

 private:
  test_support::TempFolder dirFolder_{"bv_opener"};
  fs::path dir_ = dirFolder_.path();
  fs::path script_;
  fs::path record_;
};

}  // namespace link_test
