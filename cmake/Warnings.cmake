# Warnings are errors in our own code; third-party headers come in as SYSTEM.
function(bv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 flags -Wrestrict inside libstdc++'s own string concatenation
    # (e.g. "-" + std::to_string(n)), a false alarm fixed in GCC 13 (bug 105651).
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # The same optimiser pass also reports moves into std::vector<std::uint8_t>
    # as overflowing a zero-size region (bug 106199), again only from -O2 on.
    target_compile_options(${target} PRIVATE -Wno-stringop-overflow)
  endif()
  if(BV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Sanitizer instrumentation makes GCC report uninitialised reads inside libstdc++
    # (std::regex, std::function) that are not there; the plain build still checks this.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
