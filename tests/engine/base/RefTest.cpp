/*
 * Pins down the ownership rules of reference-counted objects: a new object starts with one
 * reference that belongs to its creator, and the last release deletes it. The same counting is
 * followed through the autorelease pool, the smart pointer and the retaining list. Test objects
 * bump a counter in the fixture when they die, so each step can state exactly how many are gone.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {
namespace {

// Counts its own deletions so tests can see exactly when the last reference went.
class Tracked : public Ref {
 public:
  explicit Tracked(int* deletions) : deletions(deletions) {}
  ~Tracked() override { ++*deletions; }

 private:
  int* deletions;
};

class RefTest : public ::testing::Test {
 protected:
  // Objects still in the pool write to `deletions` when they die, so the pool has to be emptied
  // while the fixture exists.
  void TearDown() override { AutoreleasePool::getInstance().clear(); }
  int deletions = 0;
};

TEST_F(RefTest, LastReleaseDeletes) {
  auto* object = new Tracked(&deletions);
  object->retain();
  EXPECT_EQ(object->getReferenceCount(), 2u);
  object->release();
  EXPECT_EQ(deletions, 0);
  object->release();
  EXPECT_EQ(deletions, 1);
}

TEST_F(RefTest, PoolDropsTheCreatorsReferenceWhenDrained) {
  auto* kept = new Tracked(&deletions);
  auto* dropped = new Tracked(&deletions);
  kept->autorelease();
  dropped->autorelease();
  // This second reference is what saves the object: the drain takes the count from 2 to 1, while
  // the other object goes from 1 to 0.
  kept->retain();
  EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));

  AutoreleasePool::getInstance().clear();

  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
  kept->release();
  EXPECT_EQ(deletions, 2);
}

TEST_F(RefTest, ACreateHandsOnWhatInitBuiltAndDropsWhatItCouldNot) {
  auto* built = new Tracked(&deletions);
  EXPECT_EQ(autoreleasedIfInitialised(built, true), built);
  EXPECT_TRUE(AutoreleasePool::getInstance().contains(built));
  EXPECT_EQ(deletions, 0);

  auto* failed = new Tracked(&deletions);
  EXPECT_EQ(autoreleasedIfInitialised(failed, false), nullptr);
  EXPECT_EQ(deletions, 1);
  // The failed object was deleted on the spot and never entered the pool, so the one entry is the
  // object built above.
  EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
}

// An object whose destructor autoreleases another must not corrupt the drain.
class AutoreleasesOnDeath : public Ref {
 public:
  explicit AutoreleasesOnDeath(Ref* heir) : heir(heir) {}
  ~AutoreleasesOnDeath() override { heir->autorelease(); }

 private:
  // Held without a retain; the destructor hands the heir's creator reference to the pool.
  Ref* heir;
};

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNextOne) {
  auto* heir = new Tracked(&deletions);
  (new AutoreleasesOnDeath(heir))->autorelease();
  // This drain deletes the first object, whose destructor adds the heir to the pool while it is
  // being emptied. The heir must stay there until the second drain.
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(deletions, 0);
  EXPECT_TRUE(AutoreleasePool::getInstance().contains(heir));
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(deletions, 1);
}

TEST_F(RefTest, RefPtrRetainsCopiesAndReleases) {
  auto* object = new Tracked(&deletions);
  {
    RefPtr<Tracked> first(object);
    object->release();  // the creator's reference; the pointer keeps it alive
    EXPECT_EQ(deletions, 0);
    RefPtr<Tracked> second = first;
    EXPECT_EQ(object->getReferenceCount(), 2u);
    RefPtr<Tracked> moved = std::move(second);
    // A move hands the reference over, so the count stays at 2 and the source is left empty.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    EXPECT_FALSE(second);
    first = nullptr;
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);
}

TEST_F(RefTest, RefPtrSelfAssignmentKeepsTheObject) {
  RefPtr<Tracked> pointer(new Tracked(&deletions));
  pointer->release();
  Tracked* raw = pointer.get();
  // The pointer holds the one reference left. Releasing the old value before retaining the new one
  // would delete the object in the middle of the assignment.
  pointer = raw;
  pointer = *&pointer;
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(raw->getReferenceCount(), 1u);
}

TEST_F(RefTest, VectorRetainsWhatItHoldsAndReleasesWhatItDrops) {
  Vector<Tracked*> list;
  auto* a = new Tracked(&deletions);
  auto* b = new Tracked(&deletions);
  list.pushBack(a);
  list.pushBack(b);
  a->release();
  b->release();
  EXPECT_EQ(deletions, 0);

  Vector<Tracked*> copy = list;
  // One reference belongs to each list, since the creator's was released above.
  EXPECT_EQ(a->getReferenceCount(), 2u);

  list.eraseObject(a);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(deletions, 0);
  // The first object was held by this copy alone and dies now; the second is still held by the
  // original list.
  copy.clear();
  EXPECT_EQ(deletions, 1);
  list.erase(0);
  EXPECT_EQ(deletions, 2);
}

}  // namespace
}  // namespace engine
