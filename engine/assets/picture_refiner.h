#pragma once
// The full decode of pictures first shown from a reduced decode. A big JPEG needed on a first
// frame (a level's backdrop, the café's floors) is decoded at a fraction of its size, several
// times faster, and drawn from that; this decodes it again at full size on one worker thread
// and, at the start of a later frame, on the main thread, puts the full picture into its
// texture. The texture's version changes, so the renderer uploads it again; its size does not
// (it was the full picture's from the start), so sprites, bounds and hit tests never move.
//
// Whoever queued a decode cancels it when the pictures go away (a package unloaded, a level
// left early): a waiting decode is dropped, a running one stops within a few rows and its
// pixels never reach the texture. Nothing here waits for the worker but shutting down and the
// start of the next batch (joining a worker that has already finished its last).
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/app.h"

namespace eng {

class Texture;

class PictureRefiner : public System {
 public:
  // The App's refiner, added on first use; nullptr without an App.
  static PictureRefiner* Of(App* app);
  // The App's refiner if it has one (nothing is added).
  static PictureRefiner* Find(App* app);

  PictureRefiner() = default;
  ~PictureRefiner() override;
  PictureRefiner(const PictureRefiner&) = delete;
  PictureRefiner& operator=(const PictureRefiner&) = delete;

  // Decodes `bytes` at full size for `texture`, which meanwhile holds a reduced image. `owner`
  // is who may Cancel it. The decode starts with the next frame, so that it does not compete
  // with the frame that builds and draws the scene; the worker thread lives only while there is
  // work (a parked thread made the scheduler put the next burst of decoders on one processor).
  // Where no thread can be had, that frame decodes them itself. Main thread only.
  void Queue(const void* owner, const std::shared_ptr<Texture>& texture,
             std::vector<uint8_t> bytes);
  // Drops every decode `owner` queued, waiting, running or finished but not yet handed over.
  void Cancel(const void* owner);
  // Decodes still to come: waiting, running (and not cancelled), or finished and not yet handed
  // over.
  size_t pending() const;
  // A decode is waiting or running (finished ones wait for the next frame to be handed over).
  bool busy() const;

  // Hands the finished pictures to their textures and starts the decodes queued last frame.
  void OnEarlyUpdate() override;
  // Stops the worker (a running decode within a few rows) and joins it.
  void OnShutdown() override;

 private:
  struct Job;
  void Work();
  void Release();
  void HandOver(std::vector<std::shared_ptr<Job>> done);
  void Stop();

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Job>> held_;  // queued this frame; main thread only
  std::deque<std::shared_ptr<Job>> waiting_;
  std::shared_ptr<Job> running_;
  std::vector<std::shared_ptr<Job>> finished_;
  std::thread worker_;
  bool working_ = false;  // the worker has not finished its last batch
  bool stopping_ = false;
};

}  // namespace eng
