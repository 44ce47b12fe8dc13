/*
 * Decodes pictures at full size on a worker thread and puts them into their textures on the main
 * thread. A job moves from held_ to waiting_ at the next early update, is running_ while it
 * decodes, and passes through finished_ to HandOver at a later update. The mutex guards what both
 * threads touch; held_ is filled and emptied by the main thread alone. The worker ends when its
 * queue is empty, and Release starts a new one for the next batch.
 */
#include "engine/assets/picture_refiner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/core/cpu_count.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace eng {

// Shared rather than owned by one queue: the worker keeps its job alive while Cancel or Stop
// reaches the same job through running_.
struct PictureRefiner::Job {
  const void* owner = nullptr;
  // Only the main thread locks it: the worker never holds the texture.
  std::weak_ptr<Texture> texture;
  std::vector<uint8_t> bytes;
  // Atomic because the decoder polls it without holding the mutex.
  std::atomic<bool> cancel{false};
  std::optional<Image> image;
  std::chrono::steady_clock::time_point queuedAt;
};

PictureRefiner* PictureRefiner::Of(App* app) {
  if (!app) return nullptr;
  if (auto* refiner = app->GetSystem<PictureRefiner>()) return refiner;
  return app->AddSystem(std::make_unique<PictureRefiner>());
}

PictureRefiner* PictureRefiner::Find(App* app) {
  return app ? app->GetSystem<PictureRefiner>() : nullptr;
}

PictureRefiner::~PictureRefiner() {
  Stop();
}

void PictureRefiner::Queue(const void* owner, const std::shared_ptr<Texture>& texture,
                           std::vector<uint8_t> bytes) {
  auto job = std::make_shared<Job>();
  job->owner = owner;
  job->texture = texture;
  job->bytes = std::move(bytes);
  job->queuedAt = std::chrono::steady_clock::now();
  held_.push_back(std::move(job));
}

void PictureRefiner::Cancel(const void* owner) {
  std::vector<std::shared_ptr<Job>> dropped;  // freed outside the lock
  // Declared after `dropped`, so it is destroyed first: the mutex is free again before the jobs
  // and their buffers are released.
  std::lock_guard lock(mutex_);
  auto mine = [owner](const std::shared_ptr<Job>& j) { return j->owner == owner; };
  for (auto& j : held_)
    if (mine(j)) dropped.push_back(j);
  held_.erase(std::remove_if(held_.begin(), held_.end(), mine), held_.end());
  for (auto& j : waiting_)
    if (mine(j)) dropped.push_back(j);
  for (auto& j : finished_)
    if (mine(j)) dropped.push_back(j);
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), mine), waiting_.end());
  finished_.erase(std::remove_if(finished_.begin(), finished_.end(), mine), finished_.end());
  // The running job cannot be taken from the worker. It is only flagged, and Work then leaves it
  // out of finished_.
  if (running_ && mine(running_)) running_->cancel = true;
}

size_t PictureRefiner::pending() const {
  std::lock_guard lock(mutex_);
  return held_.size() + waiting_.size() + (running_ && !running_->cancel ? 1 : 0) +
         finished_.size();
}

bool PictureRefiner::busy() const {
  std::lock_guard lock(mutex_);
  return !held_.empty() || !waiting_.empty() || (running_ && !running_->cancel);
}

// The mutex is held except while decoding, so the main thread can queue and cancel meanwhile. For
// the thread count, 8 usable cores give 3, 3 give 2, and 1 still gives 1.
void PictureRefiner::Work() {
  // One processor is left to the main thread, which goes on drawing frames meanwhile.
  const int threads = std::clamp(static_cast<int>(UsableCores()) - 1, 1, 3);
  std::unique_lock lock(mutex_);
  while (!stopping_ && !waiting_.empty()) {
    running_ = std::move(waiting_.front());
    waiting_.pop_front();
    std::shared_ptr<Job> job = running_;
    lock.unlock();
    // A picture nobody holds any more is not worth decoding.
    if (!job->texture.expired())
      job->image =
          DecodeImage(job->bytes, DecodeOptions{.threads = threads, .cancel = &job->cancel});
    job->bytes = {};
    lock.lock();
    running_.reset();
    // Checked under the mutex that Cancel holds when it sets the flag: a cancel is either seen
    // here or finds the job already in finished_.
    if (!job->cancel) finished_.push_back(std::move(job));
  }
  // Cleared under the same lock that found the queue empty. Release therefore either adds its jobs
  // in time for this worker or sees false and starts another.
  working_ = false;
}

void PictureRefiner::OnEarlyUpdate() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short; the textures are updated without it.
    done.swap(finished_);
  }
  HandOver(std::move(done));
  if (!held_.empty()) Release();
}

void PictureRefiner::Release() {
  bool start = false;
  {
    std::lock_guard lock(mutex_);
    for (auto& job : held_) waiting_.push_back(std::move(job));
    start = !working_;
    if (start) working_ = true;
  }
  held_.clear();
  if (!start) return;                      // the running worker takes them before it ends
  // A std::thread that is still joinable must not be assigned to, as that ends the program, so the
  // old one is joined first.
  if (worker_.joinable()) worker_.join();  // done with its last batch: returns at once
  try {
    worker_ = std::thread([this] { Work(); });
    return;
  } catch (const std::system_error& e) {
    LogWarning(std::string("No thread for full-size pictures, decoding them now: ") + e.what());
  }
  // Without a thread the jobs are taken back and decoded here. working_ must be cleared, or later
  // batches would wait for a worker that does not exist.
  std::deque<std::shared_ptr<Job>> now;
  {
    std::lock_guard lock(mutex_);
    now.swap(waiting_);
    working_ = false;
  }
  std::vector<std::shared_ptr<Job>> decoded;
  for (auto& job : now) {
    if (!job->texture.expired()) job->image = DecodeImage(job->bytes);
    decoded.push_back(std::move(job));
  }
  HandOver(std::move(decoded));
}

void PictureRefiner::HandOver(std::vector<std::shared_ptr<Job>> done) {
  for (auto& job : done) {
    // Holds the texture for the rest of the pass; until now the job had only a weak reference, so
    // it never kept a released texture alive.
    std::shared_ptr<Texture> texture = job->texture.lock();
    // Released meanwhile (its package unloaded): it must stay empty.
    if (!texture || !texture->image()) continue;
    if (!job->image) {
      LogWarning("A picture could not be decoded at full size; its reduced copy stays");
      continue;
    }
    // Formatted before the image is moved into the texture, while its size can still be read from
    // the job.
    char line[96];
    std::snprintf(
        line, sizeof line, "Full picture %dx%d in %.1f ms after its reduced copy",
        job->image->width, job->image->height,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - job->queuedAt)
            .count());
    texture->SetImage(std::make_shared<const Image>(std::move(*job->image)));
    LogInfo(line);
  }
}

void PictureRefiner::OnShutdown() {
  Stop();
}

// Runs from OnShutdown and again from the destructor; the second call finds no thread to join. The
// join comes after the lock is released, because the worker needs the mutex to finish.
void PictureRefiner::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_.clear();
    if (running_) running_->cancel = true;
    waiting_.clear();
    finished_.clear();
  }
  if (worker_.joinable()) worker_.join();
}

}  // namespace eng
