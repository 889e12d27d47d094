// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace torvane {

// A fixed set of threads for the CPU work (playing tapes), with a bounded queue: a job that
// finds the queue full is refused at once rather than kept in memory. The threads run at a
// lower priority than the ones answering requests, so that the boards are read at once
// while every core verifies.
class WorkerPool {
 public:
  WorkerPool(int threads, size_t queueLimit, int niceness);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False when the queue is full or the pool is stopping.
  bool Post(std::function<void()> job);
  // Runs what is queued and in hand, then ends the threads.
  void Finish();
  size_t Threads() const { return threads_.size(); }

 private:
  void Work(int niceness);

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  size_t queueLimit_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace torvane
