#pragma once
// One named timer. Settings made where the timer is placed (a timer made by code has both off):
//   forthwith: memory only, never stored;
//   isOnLine (without forthwith): counts play time; its remaining time is stored about once a
//     minute and resumed after a restart;
//   neither: counts wall-clock time; its end time is stored and it keeps running while the game
//     is closed.
// The manager ticks it once a second while it is open. Times are TimeSpans (100 ns ticks).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "game/timers/count_down_data.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

class CountDown : public eng::Component {
 public:
  // Starts the timer, or resumes it from its stored record. Either callback may be empty.
  void ActivateCountDown(const std::string& name, eng::TimeSpan length,
                         std::function<void()> finish = {}, std::function<void()> drawClose = {});
  bool HasFinish() const { return currentTime <= eng::TimeSpan(); }
  void SpeedUp(eng::TimeSpan span);
  void PauseCountDown();
  void ContinueCountDown();
  // Re-arms a timer (after it finished, say) with `span` left.
  void RecycleCountDown(eng::TimeSpan span);
  void StopCountDown();
  // Whole seconds elapsed since activation.
  int GetCostTime() const;
  // One tick of `seconds`.
  void TimeChange(float seconds);
  // Shows the time left in `text` too; `callback` becomes the finish callback.
  void AddText(eng::Text* text, std::function<void()> callback);
  // Shows progress as the fill of `image`.
  void AddBar(eng::UiImage* image);

  // "mm:ss" of the time left: whole minutes (not wrapped at 60) and seconds, two digits at least.
  static std::string FormatTime(eng::TimeSpan left);
  // What the timer's texts show now.
  const std::string& shownText() const { return shownText_; }
  // Fill of the progress bar: the part of the full length that has passed.
  float progress() const;

  bool forthwith = false;
  bool isOnLine = false;

  std::string countDownName;
  CountDownData countDownData;
  eng::TimeSpan remainingTime;  // the full length given at activation
  eng::TimeSpan currentTime;    // time left
  bool isOpen = false;
  int isSaveInterval = 0;  // minutes component of currentTime when last stored
  std::function<void()> finishAction;
  std::function<void()> drawCloseAction;
  std::vector<eng::Ref<eng::Text>> countDown_text;
  eng::Ref<eng::Text> countDown_TMPtext;  // optional
  eng::Ref<eng::UiImage> progressBar;     // optional

 protected:
  void OnDestroy() override;

 private:
  void Store();
  void Redraw();
  void ShowTexts(bool visible);

  std::string shownText_;
};
