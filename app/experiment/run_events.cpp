#include "app/experiment/run_events.h"

#include <algorithm>

void Run_Events::listen(Listener listener, void* data) {
  if (!listening(listener, data)) listeners_.emplace_back(listener, data);
}

void Run_Events::forget(Listener listener, void* data) {
  const auto pair = std::make_pair(listener, data);
  if (publishing_ > 0) {
    std::replace(listeners_.begin(), listeners_.end(), pair, std::make_pair(Listener(nullptr), (void*)nullptr));
    return;
  }
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), pair), listeners_.end());
}

bool Run_Events::listening(Listener listener, void* data) const {
  return listener &&
         std::find(listeners_.begin(), listeners_.end(), std::make_pair(listener, data)) != listeners_.end();
}

void Run_Events::publish(const Run_Event& event) {
  // By index, up to the count at the start: a listener added meanwhile may
  // move the list's storage, and is not one of this event's.
  ++publishing_;
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto l = listeners_[i];
    if (l.first) l.first(event, l.second);
  }
  if (--publishing_ == 0) compact();
}

void Run_Events::compact() {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), std::make_pair(Listener(nullptr), (void*)nullptr)),
                   listeners_.end());
}
