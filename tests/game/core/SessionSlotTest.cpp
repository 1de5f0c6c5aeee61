/*
 * Exercises the slot that makes a service on first use, destroys or releases it on reset, and
 * keeps track of which slot of its type is current. Small service types count their constructions
 * and destructions in static counters, which the tests compare after each step. Slots nest by
 * scope: the newest is current until it ends, and the singleton shim goes through whichever slot
 * that is.
 */
#include "game/core/SessionSlot.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "game/core/Singleton.h"

namespace {

// Counts how many were made and how many went.
struct Counted {
  Counted() { ++made; }
  ~Counted() { ++gone; }
  static inline int made = 0;
  static inline int gone = 0;
};

// A reference-counted service: whoever still holds it keeps it alive.
struct Shared : engine::Ref {
  ~Shared() override { ++gone; }
  static inline int gone = 0;
};

// Services as the game writes them: made only by their slot, one of them needing another.
class Alone {
  // The constructor is private, so without this friendship the slot could not make the service.
  friend class SessionSlot<Alone>;
  Alone() = default;
};

class NeedsAlone {
 public:
  // Holds the slot and not the service in it, so the other service is still made only on first use
  // and may be reset without leaving a stale pointer here. The slot itself must outlive this
  // object.
  SessionSlot<Alone>& other;

 private:
  friend class SessionSlot<NeedsAlone>;
  explicit NeedsAlone(SessionSlot<Alone>& other) : other(other) {}
};

class SessionSlotTest : public ::testing::Test {
 protected:
  // The counters are static and outlast each test, so they start again from zero here.
  void SetUp() override {
    Counted::made = 0;
    Counted::gone = 0;
    Shared::gone = 0;
  }
};

TEST_F(SessionSlotTest, AServiceIsMadeOnFirstUseAndAResetMakesTheNextOneFresh) {
  SessionSlot<Counted> slot;
  EXPECT_FALSE(slot.has());
  EXPECT_EQ(Counted::made, 0) << "nothing is made before it is asked for";
  Counted* first = slot.get();
  EXPECT_EQ(slot.get(), first);
  EXPECT_EQ(Counted::made, 1);

  slot.reset();
  EXPECT_EQ(Counted::gone, 1);
  EXPECT_FALSE(slot.has());
  slot.get();
  EXPECT_EQ(Counted::made, 2) << "a fresh one after the reset";
}

TEST_F(SessionSlotTest, AServiceThatNeedsAnotherIsMadeWithThatServicesSlot) {
  SessionSlot<Alone> alone;
  SessionSlot<NeedsAlone> needing;
  needing.makeWith(alone);
  EXPECT_EQ(&needing->other, &alone);
  EXPECT_EQ(needing->other.get(), alone.get()) << "both reach the same instance";
  needing.reset();
  // The slot has to remember the argument of makeWith, since this access after the reset builds a
  // new service without being given it again.
  EXPECT_EQ(&needing->other, &alone) << "a fresh one is made the same way";
}

TEST_F(SessionSlotTest, TheNewestLiveSlotIsCurrentAndTheOneBeforeComesBackWhenItEnds) {
  EXPECT_FALSE(SessionSlot<Counted>::hasCurrent());
  {
    SessionSlot<Counted> outer;
    Counted* outerOne = outer.get();
    EXPECT_EQ(&SessionSlot<Counted>::current(), &outer);
    {
      SessionSlot<Counted> inner;
      EXPECT_EQ(&SessionSlot<Counted>::current(), &inner);
      // The outer service is still alive, so its address cannot have been reused and different
      // pointers prove different instances.
      EXPECT_NE(SessionSlot<Counted>::current().get(), outerOne) << "each session has its own";
    }
    EXPECT_EQ(Counted::gone, 1) << "the inner session's service went with it";
    EXPECT_EQ(SessionSlot<Counted>::current().get(), outerOne);
  }
  EXPECT_EQ(Counted::gone, 2);
  EXPECT_FALSE(SessionSlot<Counted>::hasCurrent());
}

TEST_F(SessionSlotTest, AReferenceCountedServiceIsReleasedAndLivesOnWhileHeld) {
  engine::RefPtr<Shared> holder;
  {
    SessionSlot<Shared> slot;
    holder = slot.get();
    slot.reset();
    EXPECT_EQ(Shared::gone, 0) << "still held";
    // The holder keeps the first instance alive, which rules out that the new one merely got the
    // same address.
    EXPECT_NE(slot.get(), holder.get()) << "the slot makes a new one";
  }
  EXPECT_EQ(Shared::gone, 1) << "the slot's second one went with the slot";
  holder = nullptr;
  EXPECT_EQ(Shared::gone, 2);
}

TEST_F(SessionSlotTest, TheSingletonShimReachesTheCurrentSlot) {
  EXPECT_FALSE(Singleton<Counted>::hasInstance()) << "no session";
  SessionSlot<Counted> slot;
  // A slot exists by now but is still empty, and asking must not fill it; the call to getInstance
  // below does.
  EXPECT_FALSE(Singleton<Counted>::hasInstance());
  EXPECT_EQ(Singleton<Counted>::getInstance(), slot.get());
  EXPECT_TRUE(Singleton<Counted>::hasInstance());
  Singleton<Counted>::destroyInstance();
  // Destroying through the shim empties the slot but leaves the slot itself in place.
  EXPECT_FALSE(slot.has());
  EXPECT_EQ(Counted::gone, 1);
}

}  // namespace
