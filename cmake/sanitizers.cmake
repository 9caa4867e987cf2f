# Builds with AddressSanitizer and UBSan for the checks that only show under
# them (out-of-bounds reads, oversized shifts, leaks), and the libFuzzer
# targets on top of that.
option(KELVARIN_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
option(KELVARIN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(KELVARIN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KELVARIN_FUZZ needs clang's libFuzzer, but the compiler is ${CMAKE_CXX_COMPILER_ID}: "
                      "configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(KELVARIN_SANITIZE OR KELVARIN_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The command-line tool frees its process-lifetime objects, for LeakSanitizer.
  add_compile_definitions(KELVARIN_SANITIZED)
endif()
if(KELVARIN_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
