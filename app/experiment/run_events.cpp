#include "app/experiment/run_events.h"

#include <algorithm>

void Run_Events::listen(Listener listener, void* data) {
  if (!listening(listener, data)) listeners_.emplace_back(listener, data);
}

void Run_Events::forget(Listener listener, void* data) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), std::make_pair(listener, data)),
                   listeners_.end());
}

bool Run_Events::listening(Listener listener, void* data) const {
  return std::find(listeners_.begin(), listeners_.end(), std::make_pair(listener, data)) != listeners_.end();
}

void Run_Events::publish(const Run_Event& event) const {
  for (const auto& l : listeners_) l.first(event, l.second);
}
