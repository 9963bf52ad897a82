/*
 * Keeps one mutex-guarded queue through which threads hand events to the loop: posting appends and
 * then calls the installed waker, and taking removes the oldest.
 */
#include <deque>
#include <mutex>

#include "platform/app/events.h"

namespace plat {

namespace {
struct PostedQueue {
  std::mutex lock;
  std::deque<Event> events;
  std::function<void()> waker;
};
PostedQueue& Posted() {
  static PostedQueue q;
  return q;
}
}  // namespace

void PostAppEvent(const Event& e) {
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> g(Posted().lock);
    Posted().events.push_back(e);
    wake = Posted().waker;
  }
  // Called after the lock is released, so a waker that posts or takes an event itself does not
  // deadlock.
  if (wake) wake();
}

bool TakePostedEvent(Event& e) {
  std::lock_guard<std::mutex> g(Posted().lock);
  if (Posted().events.empty()) return false;
  e = Posted().events.front();
  Posted().events.pop_front();
  return true;
}

void SetPostWaker(std::function<void()> waker) {
  std::lock_guard<std::mutex> g(Posted().lock);
  Posted().waker = std::move(waker);
}

}  // namespace plat
