#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

TEST(PreferenceStore, ValuesKeepTheirKindAndSurviveAReopen) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  {
    PreferenceStore p(path);
    EXPECT_EQ(p.GetInt("Music_on", 1), 1);
    EXPECT_EQ(p.GetString("verifyDate", "none"), "none");
    EXPECT_FALSE(p.HasKey("Music_on"));

    p.SetInt("Music_on", 0);
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetFloat("volume", 0.1f);
    p.SetString("CustomerCreate ", R"({"name":"CustomerCreate ","endTime":"2026-01-05"})");
    p.SetString("name", "小猫 \"quoted\" \\ slash");
    p.SetString("empty", "");
    // A key read as another kind than it holds gives the default; setting another kind replaces.
    EXPECT_EQ(p.GetString("Music_on", "d"), "d");
    EXPECT_EQ(p.GetInt("volume", 7), 7);
    EXPECT_EQ(p.GetFloat("Music_on", 2.5f), 2.5f);
    p.SetString("kind", "text");
    p.SetInt("kind", 3);
    EXPECT_EQ(p.GetString("kind", "gone"), "gone");
    EXPECT_TRUE(p.Save());
  }
  PreferenceStore p(path);
  EXPECT_EQ(p.GetInt("Music_on", 1), 0);
  EXPECT_EQ(p.GetInt("min"), INT_MIN);
  EXPECT_EQ(p.GetInt("max"), INT_MAX);
  EXPECT_EQ(p.GetFloat("volume"), 0.1f);
  EXPECT_EQ(p.GetString("CustomerCreate "), R"({"name":"CustomerCreate ","endTime":"2026-01-05"})");
  EXPECT_EQ(p.GetString("name"), "小猫 \"quoted\" \\ slash");
  EXPECT_TRUE(p.HasKey("empty"));
  EXPECT_EQ(p.GetString("empty", "d"), "");
  EXPECT_EQ(p.GetInt("kind"), 3);

  p.DeleteKey("Music_on");
  EXPECT_FALSE(p.HasKey("Music_on"));
  EXPECT_EQ(p.GetInt("Music_on", 1), 1);
  p.DeleteAll();
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(PreferenceStore(path).values().empty());
}

TEST(PreferenceStore, ChangesReachTheFileAtTheEndOfTheFrame) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  Harness h;
  auto* p = h.app().AddSystem(std::make_unique<PreferenceStore>(path));
  p->SetInt("PlayInterstitialNum", 1);
  EXPECT_TRUE(p->dirty());
  EXPECT_EQ(ReadFile(path).status, ReadStatus::Missing);  // not before the frame ends
  h.Step();
  EXPECT_FALSE(p->dirty());
  EXPECT_EQ(PreferenceStore(path).GetInt("PlayInterstitialNum"), 1);

  // Setting the value it already has, or deleting a missing key, writes nothing.
  auto before = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, before - std::chrono::hours(1));
  p->SetInt("PlayInterstitialNum", 1);
  p->DeleteKey("absent");
  EXPECT_FALSE(p->dirty());
  h.Step();
  EXPECT_EQ(std::filesystem::last_write_time(path), before - std::chrono::hours(1));

  // Save() does not wait for the frame.
  p->SetString("verifyDate", "2026/1/5 10:00:00");
  EXPECT_TRUE(p->Save());
  EXPECT_EQ(PreferenceStore(path).GetString("verifyDate"), "2026/1/5 10:00:00");
}

TEST(PreferenceStore, BadTextAndNumbersAreCleanedOrRefused) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  LogCapture cap;
  PreferenceStore p(path);
  p.SetString("bad", std::string("ab\xff\xfe"
                                 "c"));
  p.SetFloat("nan", std::nanf(""));
  p.SetFloat("inf", INFINITY);
  EXPECT_EQ(p.GetString("bad"),
            "ab\xEF\xBF\xBD\xEF\xBF\xBD"
            "c");
  EXPECT_FALSE(p.HasKey("nan"));
  EXPECT_FALSE(p.HasKey("inf"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "UTF-8"));
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(PreferenceStore(path).GetString("bad"), p.GetString("bad"));
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string valid =
      R"({"format":"mossgate-preferences","version":1,"values":{"a":1,"b":"x"}})";
  const std::string cases[] = {
      "{not json",
      "",
      "[1,2,3]",
      valid.substr(0, valid.size() / 2),  // cut short
      R"({"format":"mossgate-preferences","version":1,"values":{"a":[1]}})",
      R"({"format":"mossgate-preferences","version":1,"values":{"a":null}})",
      R"({"format":"mossgate-preferences","version":1,"values":{"a":4294967296}})",
      R"({"format":"mossgate-preferences","version":2,"values":{}})",
      R"({"format":"something else","version":1,"values":{}})",
      R"({"values":{"a":1}})",
      std::string(
          "{\"format\":\"mossgate-preferences\",\"version\":1,\"values\":{\"a\":\"\xff\"}}"),
  };
  for (const auto& content : cases) {
    TempDir dir;
    std::string path = dir / PreferenceStore::kFileName;
    ASSERT_TRUE(WriteFileAtomic(path, content));
    LogCapture cap;
    PreferenceStore p(path);
    EXPECT_TRUE(p.values().empty()) << content;
    EXPECT_TRUE(p.persistent());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "cannot be read")) << content;
    std::string aside = path + ".unreadable";
    EXPECT_EQ(ReadFile(aside).text(), content) << "the damaged file is kept as it was";

    // The store goes on working and writes a fresh file; the copy aside is left alone.
    p.SetInt("Sound_on", 0);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(PreferenceStore(path).GetInt("Sound_on", 1), 0);
    EXPECT_EQ(ReadFile(aside).text(), content);
  }
}

TEST(PreferenceStore, AValidFileLoadsWithoutComplaint) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  ASSERT_TRUE(WriteFileAtomic(
      path,
      std::string_view(
          R"({"values":{"i":-5,"f":1.5,"e":2e0,"s":"t"},"version":1,"format":"mossgate-preferences"})")));
  LogCapture cap;
  PreferenceStore p(path);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0u);
  EXPECT_EQ(p.GetInt("i"), -5);
  EXPECT_EQ(p.GetFloat("f"), 1.5f);
  EXPECT_EQ(p.GetFloat("e"), 2.0f);
  EXPECT_EQ(p.GetString("s"), "t");
}

// Writes from inside the frame, as game code does.
class FrameWriter : public System {
 public:
  explicit FrameWriter(PreferenceStore* p, int first) : p_(p), frame_(first) {}
  void OnLateUpdate() override {
    ++frame_;
    p_->SetInt("frame", frame_);
    p_->SetInt("k" + std::to_string(frame_), frame_);
    p_->SetString("s" + std::to_string(frame_), std::string(static_cast<size_t>(frame_ % 50), 'x'));
  }
  int frame() const { return frame_; }

 private:
  PreferenceStore* p_;
  int frame_;
};

// The child runs frames that write preferences and reports each frame number once the frame has
// finished; the parent kills it at some point mid-run. Every value from a finished frame must be
// on disk, and the file must be whole.
TEST(PreferenceStore, EveryFinishedFrameSurvivesAKilledProcess) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  int firstFrame = 0;
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SetLogToStderr(false);
      Harness h;
      auto* p = h.app().AddSystem(std::make_unique<PreferenceStore>(path));
      auto* w = h.app().AddSystem(std::make_unique<FrameWriter>(p, firstFrame));
      for (;;) {
        h.Step();
        int done = w->frame();
        if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(3);
      }
    }
    ::close(fds[1]);
    int last = firstFrame;
    int wanted = 40 + round * 37;  // kill at a different point each round
    for (int seen = 0; seen < wanted;) {
      int n = 0;
      ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
      last = n;
      ++seen;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Frames the child finished after our last read count too.
    for (int n = 0; ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
    ::close(fds[0]);

    LogCapture cap;
    PreferenceStore p(path);
    ASSERT_EQ(cap.Count(LogLevel::Error), 0u) << "the file was damaged by the kill";
    int stored = p.GetInt("frame", -1);
    EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last " << last;
    for (int k = 1; k <= last; ++k) {
      ASSERT_EQ(p.GetInt("k" + std::to_string(k), -1), k) << "frame " << k << " lost";
      ASSERT_EQ(p.GetString("s" + std::to_string(k), "?"),
                std::string(static_cast<size_t>(k % 50), 'x'));
    }
    firstFrame = stored;
  }
  // The file, its backup and the spare that every write reuses; nothing else.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name == PreferenceStore::kFileName ||
                name == std::string(PreferenceStore::kFileName) + ".bak" ||
                name == std::string(PreferenceStore::kFileName) + ".next")
        << "left behind: " << name;
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Every write keeps the replaced file; a damaged (or oversized) file gives way to that backup, and
// when both are damaged both are kept aside and the store starts empty.
TEST(PreferenceStore, ADamagedFileIsReplacedByItsBackupAndBothAreNeverLost) {
  TempDir dir;
  std::string path = dir / PreferenceStore::kFileName;
  {
    PreferenceStore p(path);
    EXPECT_EQ(p.loadOutcome(), PreferenceStore::LoadOutcome::Missing);
    p.SetString("Look1", "finish");
    ASSERT_TRUE(p.Save());
    p.SetString("Look2", "finish");
    ASSERT_TRUE(p.Save());
  }
  EXPECT_EQ(PreferenceStore(path).loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
  EXPECT_EQ(PreferenceStore(PreferenceStore(path).backupPath()).GetString("Look1"), "finish");

  struct Damage {
    const char* what;
    std::function<void(const std::string&)> apply;
  } damages[] = {
      {"torn",
       [](const std::string& f) { ASSERT_TRUE(WriteFileAtomic(f, std::string_view("{\"fo"))); }},
      {"oversized",
       [](const std::string& f) {
         std::filesystem::resize_file(f, PreferenceStore::kMaxFileBytes + 1);
       }},
      {"deleted", [](const std::string& f) { std::filesystem::remove(f); }},
  };
  for (const Damage& d : damages) {
    TempDir copy;
    std::string damaged = copy / PreferenceStore::kFileName;
    std::filesystem::copy_file(path, damaged);
    std::filesystem::copy_file(path + ".bak", damaged + ".bak");
    d.apply(damaged);
    PreferenceStore p(damaged);
    EXPECT_EQ(p.loadOutcome(), PreferenceStore::LoadOutcome::FromBackup) << d.what;
    EXPECT_EQ(p.GetString("Look1"), "finish") << d.what;
    EXPECT_EQ(p.GetString("Look2"), "") << d.what;  // the change after the backup is lost
    // The live file comes back with the next save.
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(PreferenceStore(damaged).loadOutcome(), PreferenceStore::LoadOutcome::Loaded)
        << d.what;
  }

  // Both damaged: both kept aside as they were, the store starts empty and says so.
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("live damage")));
  ASSERT_TRUE(WriteFileAtomic(path + ".bak", std::string_view("backup damage")));
  PreferenceStore p(path);
  EXPECT_EQ(p.loadOutcome(), PreferenceStore::LoadOutcome::Unreadable);
  EXPECT_TRUE(p.values().empty());
  EXPECT_EQ(ReadFile(path + ".unreadable").text(), "live damage");
  EXPECT_EQ(ReadFile(path + ".bak.unreadable").text(), "backup damage");
  p.SetInt("Sound_on", 0);
  ASSERT_TRUE(p.Save());
  p.SetInt("Sound_on", 1);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadFile(path + ".bak.unreadable").text(), "backup damage");
}

}  // namespace
}  // namespace eng
