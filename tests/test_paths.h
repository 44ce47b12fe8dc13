#pragma once

// Where this build tree's checkout, generated content and programs are. The build writes the
// values into one small file of its own (see tests/CMakeLists.txt) that every test and benchmark
// links, so the test files themselves hold no absolute path and compile to the same object in
// any checkout: a fresh clone elsewhere takes them from the compiler cache.
namespace mossgate_test_paths {
extern const char kSourceDir[];
extern const char kBinaryDir[];
extern const char kContentDir[];
extern const char kDevcertsDir[];
// Only in a tree that builds the tools (empty otherwise).
extern const char kContentgenExe[];
extern const char kDevserverExe[];
}  // namespace mossgate_test_paths

#define MOSSGATE_SOURCE_DIR (::mossgate_test_paths::kSourceDir)
#define MOSSGATE_BINARY_DIR (::mossgate_test_paths::kBinaryDir)
#define MOSSGATE_CONTENT_DIR (::mossgate_test_paths::kContentDir)
#define DEVCERTS_DIR (::mossgate_test_paths::kDevcertsDir)
#define CONTENTGEN_EXE (::mossgate_test_paths::kContentgenExe)
#define DEVSERVER_EXE (::mossgate_test_paths::kDevserverExe)
// The engine's built-in content folder is this tree's content folder (both are
// MOSSGATE_CONTENT_DIR in CMake); the engine's own definition would put the path in every test.
#undef MOSSGATE_CONTENT_DIR_DEFAULT
#define MOSSGATE_CONTENT_DIR_DEFAULT (::mossgate_test_paths::kContentDir)
