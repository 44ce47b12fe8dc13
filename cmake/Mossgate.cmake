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

# mossgate_add_test(<name> [NO_BINARY_DIR] SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable registered with CTest, test by test. NO_BINARY_DIR leaves the build
# tree's path out of the compiled code, so a second tree configured alike (the engine-only one)
# compiles it from the compiler cache.
function(mossgate_add_test name)
  cmake_parse_arguments(T "NO_BINARY_DIR" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test files are compiled a few at a time in one unit: they share the heavy headers (the test
  # framework, JSON) and their template code, and compile over twice as fast. Helpers in a test
  # file's anonymous namespace must therefore have names of their own within the folder.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_definitions(${name} PRIVATE
    MOSSGATE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOSSGATE_CONTENT_DIR="${MOSSGATE_CONTENT_DIR}")
  if(NOT T_NO_BINARY_DIR)
    target_compile_definitions(${name} PRIVATE MOSSGATE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "MOSSGATE_TEST=1;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# mossgate_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
function(mossgate_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    MOSSGATE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOSSGATE_CONTENT_DIR="${MOSSGATE_CONTENT_DIR}"
    MOSSGATE_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# mossgate_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
function(mossgate_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()
