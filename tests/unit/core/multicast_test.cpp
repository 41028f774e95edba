/*
 * Checks the event type through a shared journal that the Screen handlers append to, so one
 * comparison shows who was called, in what order and with which argument. The journal outlives the
 * fixture, so it is cleared before each test. The later tests change the subscriber list from
 * inside a handler while Fire is still running, and pin what the running call and the next one do.
 */
#include "core/multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

struct Screen {
  std::string name;
  void OnSpeed(bool show) { journal.push_back(name + (show ? ":show" : ":hide")); }
  void OnOther(bool) { journal.push_back(name + ":other"); }
};

class EventHubEvent : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Multicast<bool> event;
  Screen a{"a"}, b{"b"}, c{"c"};
};

}  // namespace

TEST_F(EventHubEvent, WithNoSubscriberFiringDoesNothing) {
  EXPECT_FALSE(event.HasSubscribers());
  event.Fire(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventHubEvent, CallsSubscribersInTheOrderTheySubscribed) {
  event.Subscribe(&b, &Screen::OnSpeed);
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Subscribe(&b, &Screen::OnOther);
  event.Fire(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:show", "a:show", "b:other"}));
}

TEST_F(EventHubEvent, AScreenShownHiddenAndShownAgainIsCalledOnce) {
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Unsubscribe(&a, &Screen::OnSpeed);
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Fire(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:hide"}));
}

TEST_F(EventHubEvent, SubscribingTheSamePairTwiceIsCalledOnce) {
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Fire(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:show"}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

// A subscription is identified by object and method together, so removing a's OnSpeed must leave
// both a's OnOther and b's OnSpeed in place.
TEST_F(EventHubEvent, UnsubscribingRemovesOnlyTheSameObjectAndMethod) {
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Subscribe(&a, &Screen::OnOther);
  event.Subscribe(&b, &Screen::OnSpeed);
  event.Unsubscribe(&a, &Screen::OnSpeed);
  event.Unsubscribe(&c, &Screen::OnSpeed);  // never subscribed: nothing happens
  event.Fire(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:other", "b:show"}));
}

namespace {
struct SelfRemover {
  Multicast<bool>* event;
  int calls = 0;
  void Handle(bool) {
    ++calls;
    event->Unsubscribe(this, &SelfRemover::Handle);
  }
};
struct Hider {
  Multicast<bool>* event;
  Screen* victim;
  void Handle(bool) { event->Unsubscribe(victim, &Screen::OnSpeed); }
};
struct Joiner {
  Multicast<bool>* event;
  Screen* late;
  void Handle(bool) { event->Subscribe(late, &Screen::OnSpeed); }
};
}  // namespace

TEST_F(EventHubEvent, AHandlerMayUnsubscribeItselfWhileFiring) {
  SelfRemover remover{&event};
  event.Subscribe(&remover, &SelfRemover::Handle);
  event.Subscribe(&a, &Screen::OnSpeed);
  event.Fire(true);
  // If removing the first entry shifted the list under the running loop, a could be skipped; two
  // a:show entries prove it was reached in both firings.
  event.Fire(true);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:show", "a:show"}));
}

TEST_F(EventHubEvent, AScreenHiddenByAnEarlierHandlerIsNotCalled) {
  Hider hider{&event, &b};
  // The hider must subscribe first: it removes b before the running Fire reaches b's entry, and
  // even the firing in progress must then skip it.
  event.Subscribe(&hider, &Hider::Handle);
  event.Subscribe(&b, &Screen::OnSpeed);
  event.Fire(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventHubEvent, ASubscriberAddedWhileFiringWaitsForTheNextFiring) {
  Joiner joiner{&event, &c};
  event.Subscribe(&joiner, &Joiner::Handle);
  // c joins during this call, so the journal stays empty; it sees only the next firing and its
  // false argument, hence c:hide.
  event.Fire(true);
  EXPECT_TRUE(journal.empty());
  event.Fire(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:hide"}));
}

TEST_F(EventHubEvent, ACopyStartsWithoutSubscribers) {
  event.Subscribe(&a, &Screen::OnSpeed);
  // The original still holds a's subscription here, so an empty copy shows that subscribers are
  // not carried over.
  Multicast<bool> copy(event);
  EXPECT_FALSE(copy.HasSubscribers());
}
