# The Windows cross-build: the core, kelvarin-cli.exe and the core tests, run
# under Wine. No window program (it is Qt's) and no benchmarks.
set(KELVARIN_GUI OFF CACHE BOOL "" FORCE)
set(KELVARIN_BENCH OFF CACHE BOOL "" FORCE)

# Wide-character Win32 calls throughout; nothing older than Windows 7.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# Every .exe the tests start (gtest discovery included) runs through this
# wrapper, in a prefix of this build tree's own.
find_program(KELVARIN_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KELVARIN_WINE NAMES wine64 wine)
find_program(KELVARIN_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KELVARIN_WINESERVER NAMES wineserver)
set(KELVARIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Header-only JSON for the tool: a package of its headers alone, so that the
# host's /usr/include never reaches the Windows compiler.
find_path(KELVARIN_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(KELVARIN_NLOHMANN_INCLUDE)
  set(json_root ${CMAKE_BINARY_DIR}/json-package)
  file(MAKE_DIRECTORY ${json_root}/include)
  file(CREATE_LINK ${KELVARIN_NLOHMANN_INCLUDE}/nlohmann ${json_root}/include/nlohmann SYMBOLIC)
  file(WRITE ${json_root}/nlohmann_jsonConfig.cmake
       "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
       "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
       "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_root}/include)\n"
       "endif()\n")
  file(WRITE ${json_root}/nlohmann_jsonConfigVersion.cmake
       "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(nlohmann_json_DIR ${json_root} CACHE PATH "" FORCE)
endif()

# GoogleTest from Debian's source package, built by this toolchain.
if(BUILD_TESTING)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
