// The run's events reach every listener once, also when listeners join or
// leave while an event is being told.
#include "app/experiment/run_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

Run_Events* events = nullptr;
std::vector<std::string> calls;

void late(const Run_Event&, void*) { calls.push_back("late"); }

// Subscribes many others while it is called: the list's storage moves.
void crowd(const Run_Event&, void*) {
  calls.push_back("crowd");
  for (int i = 1; i <= 64; ++i) events->listen(late, reinterpret_cast<void*>(std::intptr_t(i)));
}

void quitter(const Run_Event&, void*) {
  calls.push_back("quitter");
  events->forget(quitter);
}

void remover_of_next(const Run_Event&, void* next) {
  calls.push_back("remover");
  events->forget(reinterpret_cast<Run_Events::Listener>(next));
}

void victim(const Run_Event&, void*) { calls.push_back("victim"); }

void republisher(const Run_Event& e, void*) {
  calls.push_back("republisher");
  events->forget(republisher);
  if (e.kind == Run_Event::SPRAYED) events->publish(Run_Event(Run_Event::REDRAWN));
}

}  // namespace

TEST(RunEvents, ListenersJoiningDuringAPublishHearTheNextEventOnly) {
  Run_Events list;
  events = &list;
  calls.clear();
  list.listen(crowd);
  list.publish(Run_Event(Run_Event::SPRAYED));
  EXPECT_EQ(calls, std::vector<std::string>{"crowd"});
  calls.clear();
  list.publish(Run_Event(Run_Event::STEPPED));
  EXPECT_EQ(calls.size(), 65u) << "the crowd once and each of the 64 joined late";
  EXPECT_EQ(calls.front(), "crowd");
}

TEST(RunEvents, ListenersLeavingDuringAPublishAreNotCalledAgain) {
  Run_Events list;
  events = &list;
  calls.clear();
  list.listen(quitter);
  list.listen(remover_of_next, reinterpret_cast<void*>(&victim));
  list.listen(victim, reinterpret_cast<void*>(&victim));
  list.listen(victim);
  list.publish(Run_Event(Run_Event::SPRAYED));
  // The remover forgets (victim, nullptr): the pair after it, with its own
  // data, still hears; the one removed, later in the list, does not.
  EXPECT_EQ(calls, (std::vector<std::string>{"quitter", "remover", "victim"}));
  EXPECT_FALSE(list.listening(quitter));
  EXPECT_FALSE(list.listening(victim));
  calls.clear();
  list.publish(Run_Event(Run_Event::STEPPED));
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "victim"}));
}

TEST(RunEvents, AListenerMayPublishAndLeaveFromInsideAPublish) {
  Run_Events list;
  events = &list;
  calls.clear();
  list.listen(republisher);
  list.listen(victim);
  list.publish(Run_Event(Run_Event::SPRAYED));
  // The inner event reaches the victim first, then the outer one does.
  EXPECT_EQ(calls, (std::vector<std::string>{"republisher", "victim", "victim"}));
  list.listen(republisher);
  EXPECT_TRUE(list.listening(republisher)) << "a pair forgotten during a publish can subscribe again";
}
