// The widget gallery builds, draws offscreen and answers the driver: every widget kind is in the
// dump with its Chinese text, and taps and typing reach it.
#include "engine/gallery/gallery.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/backend/sdl_backend.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// Walks the dumped tree depth first and flattens it into two lists, a node's own entries before
// its children's. Paths are lost, so the tests can only ask whether a type or text occurs
// somewhere. "text" and "children" are optional and are checked first, because reading a missing
// key of a const json is undefined; "components" must be present on each node.
void Collect(const nlohmann::json& n, std::vector<std::string>& types,
             std::vector<std::string>& texts) {
  for (auto& c : n["components"]) types.push_back(c.get<std::string>());
  if (n.contains("text")) texts.push_back(n["text"].get<std::string>());
  if (n.contains("children"))
    for (auto& k : n["children"]) Collect(k, types, texts);
}

// The gallery drawn offscreen with the driver on it: runs the lines and returns the answers.
std::vector<std::string> RunGallery(std::initializer_list<const char*> lines) {
  WindowOptions o;
  o.headless = true;
  auto b = SdlBackend::Create(o);
  // The raw pointer is taken before the move, which leaves b empty. Attach needs the app, and that
  // exists only once the harness has been built.
  SdlBackend* sdl = b.get();
  Harness h(std::move(b));
  sdl->Attach(h.app());
  // The scene must be registered before it is loaded by name, since an unknown name fails at once.
  gallery::Register(h.app().scenes());
  SceneManager::LoadSceneAsync(gallery::kSceneName);
  auto* driver = h.app().AddSystem(std::make_unique<AutomationDriver>());
  std::vector<std::string> out;
  // The lines are only queued here. The answers are appended to out while the harness steps below,
  // so out keeps the order in which the driver answers.
  for (const char* line : lines)
    driver->Enqueue(line, [&out](const std::string& r) { out.push_back(r); });
  // This is EXPECT rather than ASSERT because gtest's fatal checks need a function that returns
  // void.
  EXPECT_TRUE(h.StepUntil([&] { return driver->idle(); }, 2000));
  return out;
}

TEST(GalleryTest, ShowsEveryWidgetAndReacts) {
  // The leading "frames 3" gives the asynchronous scene load time to finish before the first tap.
  auto out = RunGallery({"frames 3", "tap /Canvas/Buttons/Button", "tap /Canvas/Input/Field",
                         "type 你好", "drag 400 250 400 420 0.1", "frames 30", "dump -"});
  ASSERT_EQ(out.size(), 7u);
  // The last answer is the dump, which is left to the JSON parse below. Writing i + 1 keeps the
  // bound from wrapping if out were empty.
  for (size_t i = 0; i + 1 < out.size(); ++i) EXPECT_EQ(out[i].rfind("ok ", 0), 0u) << out[i];
  nlohmann::json j = nlohmann::json::parse(out.back().substr(std::string("ok dump ").size()));
  std::vector<std::string> types, texts;
  for (auto& root : j["scenes"][0]["roots"]) Collect(root, types, texts);
  for (const char* kind :
       {"Canvas", "UiImage", "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "ScrollRect",
        "RectMask2D", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "InputField",
        "CanvasGroup", "SpriteRenderer", "Camera"})
    EXPECT_NE(std::find(types.begin(), types.end(), kind), types.end()) << kind;
  auto has = [&](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  EXPECT_TRUE(has("按钮"));
  // The single tap on the button must count exactly once.
  EXPECT_TRUE(has("点击次数：1"));
  EXPECT_TRUE(has("你好"));
  EXPECT_TRUE(has("第 2 组"));  // the recycling list scrolled to its second group
}

TEST(GalleryTest, TheWorldPageShowsTheWorldPiecesAndAWalkerCrossingTheRoom) {
  auto out = RunGallery({"frames 3", "tap /Canvas/TitleBar/WorldPage", "frames 3",
                         "find /Room/Guest", "wait 5", "find /Room/Guest", "pathgrid", "dump -",
                         "tap /Canvas/TitleBar/Back", "frames 3", "find /Canvas/Buttons"});
  // Fatal, because the checks below index as far as out[10].
  ASSERT_EQ(out.size(), 11u);
  for (const std::string& r : out) EXPECT_EQ(r.rfind("ok ", 0), 0u) << r;
  EXPECT_NE(out[3], out[5]);  // the guest has moved
  // The whole answer is pinned: 32x36 is 1152 cells, of which 1018 are walkable, so a change to
  // the room's layout changes this text.
  EXPECT_EQ(out[6], "ok pathgrid floor 32x36 1018 walkable version 1");
  // The dump was taken before the tap on Back, so it still describes the world page.
  nlohmann::json j = nlohmann::json::parse(out[7].substr(std::string("ok dump ").size()));
  std::vector<std::string> types, texts;
  for (auto& root : j["scenes"][0]["roots"]) Collect(root, types, texts);
  for (const char* kind : {"WorldText", "SpeechBubble", "PathMover", "SpriteRenderer"})
    EXPECT_NE(std::find(types.begin(), types.end(), kind), types.end()) << kind;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "x120"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "今天的咖啡真香！"), texts.end());
  EXPECT_EQ(out[10].find("ok find /Canvas/Buttons active"), 0u) << out[10];  // back on page one
}

}  // namespace
}  // namespace eng
