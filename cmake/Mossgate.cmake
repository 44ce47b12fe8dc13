# Shared helpers for the project's CMake files.

macro(mossgate_find_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
  pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
  find_package(CURL REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(OpenSSL REQUIRED)
  if(MOSSGATE_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
  endif()
  if(MOSSGATE_BENCH AND NOT MOSSGATE_SANITIZE)
    find_package(benchmark REQUIRED)
  endif()
endmacro()

# The test_paths library: this tree's paths for the tests and benchmarks (tests/test_paths.h), in
# a file of the build tree, so that the test files themselves compile alike in every tree and
# checkout. Called once the tools' targets exist.
function(mossgate_add_test_paths)
  set(contentgen "")
  set(devserver "")
  if(TARGET contentgen AND TARGET devserver)
    set(contentgen "$<TARGET_FILE:contentgen>")
    set(devserver "$<TARGET_FILE:devserver>")
  endif()
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test_paths/test_paths.cpp" CONTENT
"// Written by the build: where this tree's checkout, content and programs are.
#include \"tests/test_paths.h\"

namespace mossgate_test_paths {
const char kSourceDir[] = \"${CMAKE_SOURCE_DIR}\";
const char kBinaryDir[] = \"${CMAKE_BINARY_DIR}\";
const char kContentDir[] = \"${MOSSGATE_CONTENT_DIR}\";
const char kDevcertsDir[] = \"${CMAKE_BINARY_DIR}/devcerts\";
const char kContentgenExe[] = \"${contentgen}\";
const char kDevserverExe[] = \"${devserver}\";
}  // namespace mossgate_test_paths
")
  add_library(test_paths STATIC "${CMAKE_BINARY_DIR}/test_paths/test_paths.cpp")
  target_include_directories(test_paths PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# The next unit file of mossgate_add_test from the files collected in `batch`. Written only when
# its text changes, so reconfiguring does not rebuild the tests.
macro(_mossgate_write_test_unit)
  list(LENGTH units _unit_index)
  set(_unit "${CMAKE_CURRENT_BINARY_DIR}/${name}_units/unit_${_unit_index}.cpp")
  file(CONFIGURE OUTPUT "${_unit}" @ONLY CONTENT
    "// Written by the build: test files of ${name}.\n#include \"tests/test_paths.h\"\n${batch}")
  list(APPEND units "${_unit}")
  set(batch "")
  set(count 0)
endmacro()

# mossgate_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable registered with CTest, test by test. The tree's paths come from the
# test_paths library (tests/test_paths.h), never from the command line, so every tree and every
# checkout compiles the same test file to the same object (one compiler-cache entry).
function(mossgate_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  # Test files are compiled a few at a time in one unit: they share the heavy headers (the test
  # framework, JSON) and their template code, and compile over twice as fast. Helpers in a test
  # file's anonymous namespace must therefore have names of their own within the folder. The
  # units name the files by their place in the checkout, found through the include path, where
  # CMake's own unity build would write absolute paths that differ from clone to clone.
  set(units "")
  set(batch "")
  set(count 0)
  foreach(src IN LISTS T_SOURCES)
    cmake_path(RELATIVE_PATH src BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE rel)
    string(APPEND batch "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL 8)
      _mossgate_write_test_unit()
    endif()
  endforeach()
  if(count GREATER 0)
    _mossgate_write_test_unit()
  endif()
  add_executable(${name} ${units})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_paths GTest::gtest GTest::gmock
    GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "MOSSGATE_TEST=1;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# mossgate_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
# The tree's paths come from tests/test_paths.h, included ahead of each file, as in the tests.
function(mossgate_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -include tests/test_paths.h)
  target_link_libraries(${name} PRIVATE ${B_LIBS} test_paths benchmark::benchmark)
endfunction()

# mossgate_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
function(mossgate_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()
