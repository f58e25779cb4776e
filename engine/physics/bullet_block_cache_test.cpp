#include "engine/physics/bullet_block_cache.h"

#include <cstdint>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;

size_t g_heapBlocks = 0;
void CountHeapBlock() { ++g_heapBlocks; }

// Counts the blocks Bullet takes from the heap while it lives.
struct HeapCount {
  HeapCount() {
    g_heapBlocks = 0;
    BulletBlockCache::onHeapAllocation = &CountHeapBlock;
  }
  ~HeapCount() { BulletBlockCache::onHeapAllocation = nullptr; }
};

// A body added to a world and taken out again, as a thrown ball's is: the second round runs on
// the blocks the first one gave back.
TEST(BulletBlockCache, ObjectsMadeAgainReuseTheBlocksOfThoseDropped) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  btBoxShape ground(btVector3(10, 1, 10));
  btCollisionObject floor;
  floor.setCollisionShape(&ground);
  world.addCollisionObject(&floor);

  auto round = [&] {
    for (int i = 0; i < 20; ++i) {
      auto* shape = new btSphereShape(0.5f);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(0, 0, 0));
      auto* body = new btRigidBody(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f * i, 1.2f, 0)));
      world.addRigidBody(body);
      world.stepSimulation(1.0f / 50.0f, 0);
      world.removeRigidBody(body);
      delete body;
      delete shape;
    }
  };
  round();  // the busiest moment: what the cache will hold from now on
  HeapCount count;
  round();
  EXPECT_EQ(g_heapBlocks, 0u);
  // The count does run: a block too big to keep is taken from the heap.
  btAlignedFree(btAlignedAlloc(BulletBlockCache::MaxCachedBytes * 4, 16));
  EXPECT_EQ(g_heapBlocks, 1u);
  world.removeCollisionObject(&floor);
}

TEST(BulletBlockCache, BlocksKeepBulletsAlignmentAndLargeOnesGoBackToTheHeap) {
  std::vector<void*> blocks;
  for (int size : {1, 15, 16, 17, 200, 1000, 4000}) {
    void* p = btAlignedAlloc(static_cast<size_t>(size), 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
    blocks.push_back(p);
  }
  for (void* p : blocks) btAlignedFree(p);

  HeapCount count;
  // Small sizes come back from the cache; the large one is taken from the heap again.
  for (int size : {1, 200, 1000}) btAlignedFree(btAlignedAlloc(static_cast<size_t>(size), 16));
  EXPECT_EQ(g_heapBlocks, 0u);
  btAlignedFree(btAlignedAlloc(4000, 16));
  EXPECT_EQ(g_heapBlocks, 1u);
}

// Blocks kept ahead (as a level does once it is built) serve that many objects with no heap block,
// and keeping what is already there takes nothing more.
TEST(BulletBlockCache, BlocksKeptAheadServeThatManyObjects) {
  constexpr int Count = 40;
  // A sphere's block: the shape, the aligned allocator's pointer and its slack.
  const size_t block = sizeof(btSphereShape) + sizeof(void*) + 15;
  {
    HeapCount count;
    BulletBlockCache::Keep(block, Count);
    const size_t taken = g_heapBlocks;
    BulletBlockCache::Keep(block, Count);
    EXPECT_EQ(g_heapBlocks, taken);
  }
  HeapCount count;
  std::vector<btSphereShape*> spheres;
  for (int i = 0; i < Count; ++i) spheres.push_back(new btSphereShape(0.5f));
  EXPECT_EQ(g_heapBlocks, 0u);
  spheres.push_back(new btSphereShape(0.5f));  // one more than kept may need the heap
  for (btSphereShape* s : spheres) delete s;
  BulletBlockCache::Keep(BulletBlockCache::MaxCachedBytes * 2, Count);  // too big to keep: nothing
}

}  // namespace
