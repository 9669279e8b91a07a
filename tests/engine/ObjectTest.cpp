/*
 * Exercises the engine's pooled and counted objects, its list that may change while it is walked,
 * its convertible value type and its replaceable clock. The object tests compare the live count
 * with one taken just after a drain, so leftovers from other tests do not matter. Most list tests
 * run a table of cases: each case builds a fresh list, changes it, often from inside a walk's
 * callback, and compares what was seen with the row. Destruction is observed through callbacks
 * that write to locals of the test, so those locals must outlive the objects that report to them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Containers.h"
#include "engine/base/SafeList.h"
#include "engine/base/Value.h"

namespace engine {
namespace {

using testing::ElementsAre;

// An object whose creation can be made to fail on request, through the argument that make hands to
// init, and which reports its own end.
struct Thing : Object {
  bool init(bool succeeds) { return succeeds; }
  // The callback runs in the destructor's body, while the members still exist. The check is needed
  // because calling an empty std::function throws, and an exception leaving a destructor ends the
  // program.
  ~Thing() override {
    if (onDestroyed) onDestroyed(this);
  }
  std::function<void(Thing*)> onDestroyed;
};

TEST(Object, LivesUntilThePoolDrainsUnlessItIsHeld) {
  // Empties the pool of whatever earlier tests left there; otherwise the drains below would take
  // the live count under `before`.
  Object::drainPool();
  const size_t before = Object::getLiveCount();
  // A failed init gives null, and the object is already gone without a drain, as the unchanged
  // count on the next line shows.
  EXPECT_EQ(make<Thing>(false), nullptr);
  EXPECT_EQ(Object::getLiveCount(), before);

  // A weak handle does not keep its object, so only the pool holds this one and the drain ends it.
  const WeakHandle<Thing> loose = make<Thing>(true);
  Handle<Thing> held = make<Thing>(true);
  EXPECT_TRUE(loose);
  Object::drainPool();
  EXPECT_FALSE(loose);
  // The drain gave up the pool's reference, which leaves the handle's own.
  EXPECT_EQ(held->getReferenceCount(), 1);
  // Dropping the last handle destroys the object at once; no further drain is needed before
  // counting.
  held = nullptr;
  EXPECT_EQ(Object::getLiveCount(), before);
}

TEST(Object, ADestructorMayUseHandlesToItselfAndPoolOthers) {
  Object::drainPool();
  const size_t before = Object::getLiveCount();
  const WeakHandle<Thing> weak = make<Thing>(true);
  int destructions = 0;
  // Runs inside the destructor during the drain. Weak handles, whether made earlier or just now,
  // must already be empty there.
  weak->onDestroyed = [&](Thing* self) {
    ++destructions;
    EXPECT_FALSE(weak);
    EXPECT_FALSE(WeakHandle<Thing>(self));
    // Takes the count up and down again on an object that is being destroyed. If that return to
    // zero started another destruction, `destructions` would exceed 1.
    const Handle<Thing> passing = self;
    // Goes into the pool while it is being drained; the same drain must end it too, or the live
    // count below would be one too high.
    make<Thing>(true);
  };
  Object::drainPool();
  EXPECT_EQ(destructions, 1);
  EXPECT_EQ(Object::getLiveCount(), before);

  // One that drains the pool from its destructor, while the pool is being drained, ends what was pooled with it and
  // what it pools, and the outer drain goes on with the rest.
  const WeakHandle<Thing> draining = make<Thing>(true);
  const WeakHandle<Thing> beside = make<Thing>(true);
  WeakHandle<Thing> pooledInside;
  draining->onDestroyed = [&](Thing*) {
    pooledInside = make<Thing>(true);
    Object::drainPool();
    // The inner drain has to finish what was just pooled before it returns, although the outer one
    // is still under way.
    EXPECT_FALSE(pooledInside);
  };
  Object::drainPool();
  EXPECT_FALSE(draining);
  EXPECT_FALSE(beside);
  EXPECT_EQ(Object::getLiveCount(), before);
  // Repeated rounds show that the nested drain left the pool in working order and that nothing
  // builds up from one frame to the next.
  for (int frame = 0; frame < 3; ++frame) {
    for (int k = 0; k < 100; ++k) make<Thing>(true);
    Object::drainPool();
    EXPECT_EQ(Object::getLiveCount(), before);
  }
}

TEST(Object, AMapReleasesWhatItReplacesOnceTheSuccessorIsIn) {
  Map<int, Thing> things;
  const auto successor = makeHandle<Thing>();
  Thing* seen = nullptr;
  things.insert(1, makeHandle<Thing>());
  // Looks the key up from the destructor of the object being replaced. It must find the successor,
  // so the map has to store the new handle before it lets the old one go.
  things.at(1)->onDestroyed = [&](Thing*) { seen = things.at(1); };
  things.insert(1, successor);
  EXPECT_EQ(seen, successor);
  // A key that is absent gives null.
  EXPECT_EQ(things.at(2), nullptr);
}

TEST(SafeList, AWalkSurvivesEveryChange) {
  using List = std::unique_ptr<SafeList<int>>;
  const struct {
    const char* name;
    // Takes the owning pointer by reference so that a case can destroy the list itself in the
    // middle of its walk.
    std::function<void(List&)> changeAt20;
    // The walk skips items removed before it reaches them and does not visit those added during
    // it, so 30 removed and added again counts as new. In the nested walk, 10 removes 30 and 20
    // removes 40, which leaves 10 and 20 as the items seen.
    std::vector<int> visited;
  } cases[] = {
      {"remove current", [](List& list) { list->remove(20); }, {10, 20, 30, 40}},
      {"remove earlier", [](List& list) { list->remove(10); }, {10, 20, 30, 40}},
      {"remove later", [](List& list) { list->remove(30); }, {10, 20, 40}},
      {"remove around", [](List& list) { list->removeIf([](int item) { return item < 40; }); }, {10, 20, 40}},
      {"add", [](List& list) { list->add(50); }, {10, 20, 30, 40}},
      {"add earlier", [](List& list) { list->addSorted(5, std::less()); }, {10, 20, 30, 40}},
      {"add next", [](List& list) { list->addSorted(25, std::less()); }, {10, 20, 30, 40}},
      {"remove and add again", [](List& list) { list->remove(30), list->add(30); }, {10, 20, 40}},
      {"sort", [](List& list) { EXPECT_FALSE(list->sort(std::greater())); }, {10, 20, 30, 40}},
      {"nested walk", [](List& list) { list->forEach([&](int item) { list->remove(item + 20); }); }, {10, 20}},
      {"clear", [](List& list) { list->clear(), list->add(1), list->add(2), list->add(3); }, {10, 20}},
      {"destroy", [](List& list) { list.reset(); }, {10, 20}},
  };
  for (const auto& test : cases) {
    auto list = std::make_unique<SafeList<int>>();
    for (const int item : {10, 20, 30, 40}) list->add(item);
    std::vector<int> visited;
    list->forEach([&](int item) {
      visited.push_back(item);
      // After the "destroy" case `list` is null when this returns, and the walk must end without
      // touching the list again.
      if (item == 20) test.changeAt20(list);
    });
    EXPECT_EQ(visited, test.visited) << test.name;
  }
}

TEST(SafeList, AWalkOverHandlesCountsNothingAndTheCurrentObjectOutlivesItsCallback) {
  using List = std::unique_ptr<SafeList<Handle<Thing>>>;
  using Ticket = SafeList<Handle<Thing>>::Ticket;
  // At the second of three items, the callback takes it out of the list, alone or with all the others.
  const struct {
    const char* name;
    std::function<void(List&, Thing*, Ticket)> takeOut;
    // Tells whether the case empties the whole list or takes out just the current item, which
    // decides the order of events expected below.
    bool all;
  } cases[] = {
      {"remove", [](List& list, Thing* thing, Ticket) { list->remove(thing); }, false},
      {"remove by ticket", [](List& list, Thing*, Ticket ticket) { list->removeByTicket(ticket); }, false},
      {"inner walk",
       [](List& list, Thing* thing, Ticket) {
         // The end of this inner walk must not release the item, because the outer walk's callback
         // is still using it.
         list->forEach([&](Thing* inner) {
           if (inner == thing) list->remove(thing);
         });
       },
       false},
      {"remove all", [](List& list, Thing*, Ticket) { list->removeIf([](const auto&) { return true; }); }, true},
      {"clear", [](List& list, Thing*, Ticket) { list->clear(); }, true},
      {"destroy", [](List& list, Thing*, Ticket) { list.reset(); }, true},
      {"drain", [](List& list, Thing*, Ticket) { list->drain([](Handle<Thing>&&) {}); }, true},
  };
  for (const auto& test : cases) {
    // Declared before the list, so it is destroyed after it: items still in the list at the end of
    // a case write here as they go.
    std::vector<std::string> events;
    auto list = std::make_unique<SafeList<Handle<Thing>>>();
    std::vector<Ticket> tickets;
    for (int index = 0; index < 3; ++index) {
      const Handle<Thing> thing = makeHandle<Thing>();
      thing->onDestroyed = [&events, index](Thing*) { events.push_back("gone " + std::to_string(index)); };
      tickets.push_back(list->add(thing));
    }
    int index = 0;
    list->forEach([&](Thing* thing) {
      // Only the list holds it: the walk has not copied its handle.
      EXPECT_EQ(thing->getReferenceCount(), 1) << test.name;
      events.push_back("visit " + std::to_string(index));
      if (index == 1) test.takeOut(list, thing, tickets[1]);
      events.push_back("done " + std::to_string(index++));
    });
    // The current item goes once its callback has returned; the others go at once, or stay.
    const auto at = [&](const char* event) { return std::ranges::find(events, event) - events.begin(); };
    // `at` gives the position of an event, or the number of events if it did not happen. For
    // "remove" the events run visit 0, done 0, visit 1, done 1, gone 1, so this compares 4 with 3
    // + 1.
    EXPECT_EQ(at("gone 1"), at("done 1") + 1) << test.name;
    if (test.all) {
      EXPECT_LT(at("gone 0"), at("done 1")) << test.name;
      EXPECT_LT(at("gone 2"), at("done 1")) << test.name;
      EXPECT_EQ(at("visit 2"), std::ssize(events)) << test.name;
    } else {
      EXPECT_EQ(at("gone 0"), std::ssize(events)) << test.name;
      EXPECT_LT(at("visit 2"), std::ssize(events)) << test.name;
    }
  }
}

TEST(SafeList, ADrainLetsEachItemGoBeforeItTakesTheNext) {
  // Outlives both the list and `kept`, whose deleters write to it.
  std::vector<std::string> events;
  SafeList<std::shared_ptr<int>> list;
  std::shared_ptr<int> kept;
  for (int item = 0; item < 3; ++item) {
    list.add(std::shared_ptr<int>(new int(item), [&events](const int* gone) {
      events.push_back("gone " + std::to_string(*gone));
      delete gone;
    }));
  }
  // An item that the callback leaves in place is released before the next is taken. Item 1 is
  // moved out, so "took 2" follows "took 1" with no "gone 1" between them.
  list.drain([&](std::shared_ptr<int>&& taken) {
    events.push_back("took " + std::to_string(*taken));
    if (*taken == 1) kept = std::move(taken);
  });
  EXPECT_THAT(events, ElementsAre("took 0", "gone 0", "took 1", "took 2", "gone 2"));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(*kept, 1);
}

TEST(SafeList, TicketsRemoveTheirOwnItemInAnyOrderAndOnlyOnce) {
  // The n-th removal takes item n * stride % 100: in the order of adding, backwards from the first, and scattered;
  // also after a sort, and during a walk that the removals must not upset.
  const struct {
    const char* name;
    size_t stride;
    bool sorted;
    bool walking;
  } cases[] = {
      {"in order", 1, false, false},     {"backwards", 99, false, false},    {"scattered", 37, false, false},
      {"after a sort", 37, true, false}, {"while walking", 37, false, true},
  };
  constexpr size_t kCount = 100;
  constexpr size_t kKept = 10;
  for (const auto& test : cases) {
    SafeList<int> list;
    std::vector<SafeList<int>::Ticket> tickets;
    for (size_t item = 0; item < kCount; ++item) tickets.push_back(list.add(static_cast<int>(item)));
    if (test.sorted) list.sort(std::greater());
    // Each stride shares no factor with 100, so 100 steps name each item once. A stride of 37
    // gives 0, 37, 74, 11 and so on; a repeated item would make a removal fail.
    const auto nth = [&](size_t step) { return step * test.stride % kCount; };
    const auto removeAllButTheLast = [&] {
      for (size_t step = 0; step < kCount - kKept; ++step) EXPECT_TRUE(list.removeByTicket(tickets[nth(step)]));
    };
    std::vector<int> visited;
    if (test.walking) {
      list.forEach([&](int item) {
        // `visited` is empty only in the first callback, so the removals happen once, and they
        // include item 0, on which the walk stands.
        if (visited.empty()) removeAllButTheLast();
        visited.push_back(item);
      });
    } else {
      removeAllButTheLast();
      visited = list.snapshot();
    }
    // What is left is what was not removed, in the order that the list had; a walk has seen its first item already.
    std::vector<int> left;
    for (size_t step = kCount - kKept; step < kCount; ++step) left.push_back(static_cast<int>(nth(step)));
    if (test.sorted) {
      std::ranges::sort(left, std::greater());
    } else {
      std::ranges::sort(left);
    }
    // With stride 37 the items left are 4, 15, 26, 30, 41, 52, 63, 67, 78 and 89. The walk saw 0
    // before it was removed, so it is expected in front of them.
    if (test.walking && std::ranges::find(left, visited.front()) == left.end()) left.insert(left.begin(), 0);
    EXPECT_EQ(visited, left) << test.name;
    EXPECT_EQ(list.size(), kKept) << test.name;
    // A spent ticket must fail without taking another item; the ten tickets still unused then all
    // succeed.
    EXPECT_FALSE(list.removeByTicket(tickets[nth(0)])) << test.name;
    for (size_t step = kCount - kKept; step < kCount; ++step) EXPECT_TRUE(list.removeByTicket(tickets[nth(step)]));
    EXPECT_TRUE(list.empty()) << test.name;
  }
}

TEST(SafeList, ASortKeepsTheOrderOfAddingAmongEqualsWhetherFewOrManyItemsMove) {
  // Items are key * 1000 + the order of adding; only the key is compared. Every tenth item is removed first, so
  // that the sort also closes gaps.
  constexpr int kCount = 300;
  const struct {
    const char* name;
    std::function<int(int)> key;
  } cases[] = {
      {"sorted", [](int index) { return index / 3; }},
      {"a few moved past a neighbour", [](int index) { return index % 17 == 0 ? index / 3 - 2 : index / 3; }},
      {"one from the end to the front", [](int index) { return index == kCount - 1 ? -1 : index / 3; }},
      // As a dense crowd walks: every item a dozen places or so from where it stood.
      {"each moved past many neighbours", [](int index) { return (index + index * 7919 % 37) / 3; }},
      {"backwards", [](int index) { return (kCount - index) / 3; }},
      {"shuffled, with many equal", [](int index) { return index * 37 % 11; }},
  };
  const auto keyOf = [](int item) { return item / 1000; };
  const auto less = [&keyOf](int first, int second) { return keyOf(first) < keyOf(second); };
  for (const auto& test : cases) {
    SafeList<int> list;
    std::vector<int> expected;
    for (int index = 0; index < kCount; ++index) {
      // The added 1 keeps a key of -1 in front of key 0. Without it the last item would be -1000 +
      // 299 = -701, which division by 1000 truncates to 0, a tie with the first items; with it the
      // item is 299 and the others' keys start at 1.
      const int item = (test.key(index) + 1) * 1000 + index;
      list.add(item);
      if (index % 10 == 0) {
        list.remove(item);
      } else {
        expected.push_back(item);
      }
    }
    std::ranges::stable_sort(expected, less);
    // Outside a walk the sort is carried out and returns true; during one it is refused, as the
    // "sort" case of the walk test expects.
    EXPECT_TRUE(list.sort(less));
    EXPECT_EQ(list.snapshot(), expected) << test.name;
  }
}

TEST(Value, ConvertsBetweenAllKindsWithoutFailing) {
  const struct {
    Value value;
    // Fractions are cut towards zero and text is read up to its leading number. A double too large
    // is held at INT_MAX, whereas the text "4294967295" wraps to -1.
    int number;
    // Not derived from the integer: 0.1 is true though it converts to 0, and so is "abc". Among
    // the texts here, "false" and "0" are false.
    bool flag;
    const char* text;
  } cases[] = {
      {Value(), 0, false, ""},        {uint8_t{200}, 200, true, "200"},
      {-7, -7, true, "-7"},           {0.1f, 0, true, "0.1"},
      {-2.75, -2, true, "-2.75"},     {1e30, INT_MAX, true, "1e+30"},
      {true, 1, true, "true"},        {"12.9 km", 12, true, "12.9 km"},
      {"abc", 0, true, "abc"},        {"false", 0, false, "false"},
      {"0", 0, false, "0"},           {"4294967295", -1, true, "4294967295"},
      {ValueVector{1}, 0, false, ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.value.asInt(), test.number) << test.text;
    EXPECT_EQ(test.value.asBool(), test.flag) << test.text;
    EXPECT_EQ(test.value.asString(), test.text);
    // Looking inside a value that has no such part gives a null value, so lookups can be chained
    // without checks.
    EXPECT_TRUE(test.value.get("key").get(3).isNull());
  }
}

TEST(Value, CopiesAreDeepAndAValueCanBecomeItsOwnPart) {
  const Value original = ValueMap{{"list", ValueVector{1, "two"}}};
  Value copy = original;
  // Edits two levels down in the copy; the original's list must still have two items.
  copy.editValueMap()["list"].editValueVector().emplace_back(3);
  EXPECT_EQ(original.get("list").asValueVector().size(), 2u);

  // The new content comes from inside the value being overwritten, so it must survive the end of
  // the map that held it.
  copy = copy.get("list");
  EXPECT_THAT(copy.asValueVector(), ElementsAre(Value(1), Value("two"), Value(3)));
}

TEST(Clock, AManualClockMovesOnlyWhenToldTo) {
  {
    ManualClock clock(1000);
    const Clock::SteadyTime start = Clock::steadyNow();
    // 1000 seconds and 1.5 more make 1,001,500 milliseconds.
    clock.advance(1.5);
    EXPECT_EQ(Clock::nowMilliseconds(), 1'001'500);
    // Sets the wall time back to the epoch; the steady time must not follow, and still shows only
    // the 1.5 seconds advanced.
    clock.setWallTime({});
    EXPECT_EQ(Clock::nowSeconds(), 0);
    EXPECT_EQ(Clock::steadyNow() - start, std::chrono::milliseconds(1500));
  }
  // The manual clock ended with the block above, so real time is back, far beyond the 0 that it
  // last showed.
  EXPECT_GT(Clock::nowSeconds(), 1'000'000);
}

}  // namespace
}  // namespace engine
