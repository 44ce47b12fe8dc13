// The artwork fetch as the set-up and build scripts run it, against a small local tarball: a
// tarball that matches its pin is unpacked, one that does not is refused with a message and
// leaves nothing to draw from, and a damaged unpacked copy is unpacked again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// exitCode is the status the command ended with, or -1 when the shell did not exit normally, for
// instance because a signal killed it.
struct ScriptRun {
  int exitCode;
  std::string out, err;
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

class FetchArt : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("fetch_art_test_" + std::to_string(::getpid()));
    // A crashed earlier run with the same process id may have left files here.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "src/package");
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before tar reads them.
    std::ofstream(scratch_ / "src/package/icons.json") << R"({"icons": {"dot": {"body": ""}}})";
    std::ofstream(scratch_ / "src/package/chars.json") << R"({"2022": "dot"})";
    std::ofstream(scratch_ / "src/package/info.json") << R"({"name": "test"})";
    // A script in the package stands for the code that must never be unpacked.
    std::ofstream(scratch_ / "src/package/index.js") << "process.exit(1)\n";
    Shell("tar -czf '" + (scratch_ / "art.tgz").string() + "' -C '" + (scratch_ / "src").string() +
          "' package");
    // The pin format is the algorithm name, a dash and the base64 of the raw digest; -w 0 keeps
    // base64 from breaking the text into lines.
    integrity_ = "sha512-" + Trim(Shell("openssl dgst -sha512 -binary '" +
                                        (scratch_ / "art.tgz").string() + "' | base64 -w 0")
                                      .out);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  ScriptRun Shell(const std::string& cmd) {
    fs::path out = scratch_ / "out.txt", err = scratch_ / "err.txt";
    // In a pipeline the redirections and the exit status belong to the last command, so a failed
    // openssl surfaces in the length check on integrity_.
    int rc = std::system((cmd + " > '" + out.string() + "' 2> '" + err.string() + "'").c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadText(out), ReadText(err)};
  }

  ScriptRun Fetch(const std::string& integrity, const fs::path& cache) {
    fs::path pin = scratch_ / "art.pin";
    std::ofstream(pin) << "ART_VERSION=0.0.1\nART_TARBALL=file://"
                       << (scratch_ / "art.tgz").string() << "\nART_INTEGRITY=" << integrity
                       << "\n";
    return Shell("MOSSGATE_CACHE_DIR='" + cache.string() + "' MOSSGATE_ART_PIN='" + pin.string() +
                 "' bash '" + MOSSGATE_SOURCE_DIR + "/scripts/fetch_art.sh'");
  }

  fs::path scratch_;
  std::string integrity_;
};

TEST_F(FetchArt, UnpacksOnlyTheDataOfAMatchingTarballAndMendsADamagedCopy) {
  // Seven characters of prefix, then 64 digest bytes in base64: 22 groups of four make 88.
  ASSERT_EQ(integrity_.size(), 7u + 88u);
  fs::path cache = scratch_ / "cache";
  ScriptRun r = Fetch(integrity_, cache);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  fs::path dir = Trim(r.out);
  EXPECT_EQ(dir, cache / "emoji-art/noto-0.0.1");
  EXPECT_EQ(ReadText(dir / "chars.json"), R"({"2022": "dot"})");
  EXPECT_FALSE(fs::exists(dir / "index.js"));

  // Appending leaves the file present but changes its content, so a check for mere existence would
  // miss the damage.
  std::ofstream(dir / "icons.json", std::ios::app) << "tampered";
  r = Fetch(integrity_, cache);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadText(dir / "icons.json"), R"({"icons": {"dot": {"body": ""}}})");
}

TEST_F(FetchArt, RefusesATarballThatDoesNotMatchThePin) {
  std::string wrong = integrity_;
  // Index 10 is the fourth base64 character, past the prefix, so the value stays well formed;
  // choosing between A and B makes sure it really changes.
  wrong[10] = wrong[10] == 'A' ? 'B' : 'A';
  fs::path cache = scratch_ / "cache";
  ScriptRun r = Fetch(wrong, cache);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("does not match the pinned integrity"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(cache / "emoji-art/noto-0.0.1"));
  // A refused download left in the cache could be picked up by a later run.
  EXPECT_FALSE(fs::exists(cache / "emoji-art/noto-0.0.1.tgz"));
}

}  // namespace
