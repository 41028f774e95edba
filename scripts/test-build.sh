# Sourced by ./test and scripts/fuzz.sh: the build folder and the CMake options
# of the test builds, so that fuzzing reuses the sanitizer build of ./test.
#   BV_SANITIZE=1  clang with AddressSanitizer, UBSan and the libFuzzer targets (build/asan)
#   BV_BUILD_DIR   build folder to use instead (relative to the repository root)
# Sets: build, options.
build=build/test
options=(-G Ninja -DBV_TESTS=ON)
if [[ ${BV_SANITIZE:-0} == 1 ]]; then
  build=build/asan
  # -O1 with line tables: full reports, and a far quicker build than -O2 -g.
  # The benchmarks are not tests; the plain build already checks that they compile.
  options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    -DBV_SANITIZE=ON -DBV_FUZZ=ON -DBV_BENCH=OFF)
else
  # Line tables only (-g1): backtraces and profiles keep file and line, and the
  # build takes a third less time than with -g.
  options+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DBV_SANITIZE=OFF -DBV_FUZZ=OFF -DBV_BENCH=ON)
fi
build=${BV_BUILD_DIR:-$build}
