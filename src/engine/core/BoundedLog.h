// An append-only history that keeps only its newest entries.
//
// The effect histories (what the automation's dump lists, what the audio
// backends record for tests) are appended to on every sound; in normal play
// nobody drains them, so an unbounded list would grow for as long as the game
// runs. This one holds at most `capacity` entries and forgets the oldest.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace eng {

template <class T>
class BoundedLog {
 public:
  explicit BoundedLog(size_t capacity) : capacity_(capacity ? capacity : 1) {}

  void push(T value) {
    if (entries_.size() == capacity_) {
      entries_.pop_front();
      ++dropped_;
    }
    entries_.push_back(std::move(value));
  }
  // Every entry kept, oldest first, and the log left empty.
  std::vector<T> take() {
    std::vector<T> out(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    clear();
    return out;
  }
  void clear() {
    // A deque keeps its blocks after clear(); swapping frees them.
    std::deque<T>().swap(entries_);
    dropped_ = 0;
  }

  const std::deque<T>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  size_t capacity() const { return capacity_; }
  // Entries forgotten since the last take() or clear().
  size_t dropped() const { return dropped_; }

 private:
  size_t capacity_;
  std::deque<T> entries_;
  size_t dropped_ = 0;
};

}  // namespace eng
