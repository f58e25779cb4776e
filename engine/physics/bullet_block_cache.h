#pragma once
// Bullet's allocator, with small blocks kept for reuse. Bullet allocates a block for every
// broadphase proxy and tree node, every collision object, body and shape it is given, and moves
// resting proxies between its two trees by freeing and allocating nodes; a level in play makes and
// drops such objects every frame (thrown balls, plinko balls, the board's balls). Freed blocks of
// up to MaxCachedBytes are kept per size class (at most MaxFreePerClass each) and handed out again,
// so that churn costs no heap allocation once the busiest moment has been seen. Larger blocks
// (Bullet's growing arrays) go to the heap as before.
//
// Installed before main in every program that links the physics world (and again, harmlessly, by
// each PhysicsWorld), ahead of any Bullet allocation: a block must be freed by the allocator that
// made it, so no program installs a Bullet allocator of its own; one that counts Bullet's heap
// allocations sets onHeapAllocation.

#include <cstddef>

namespace Engine::BulletBlockCache {

inline constexpr size_t MaxCachedBytes = 1024;
inline constexpr int MaxFreePerClass = 2048;

// Called for every block taken from the heap (not from the cache), when set.
extern void (*onHeapAllocation)();

// Routes Bullet's allocator through the cache (idempotent).
void Install();

// Makes sure at least `count` blocks of `bytes` wait for reuse on this thread (at most
// MaxFreePerClass), taking the missing ones from the heap now: a level that has just been built
// (its cubes took the blocks the last level left) keeps room for what its play makes.
void Keep(size_t bytes, int count);

// Blocks waiting for reuse on this thread, and their bytes.
size_t CachedBlocks();
size_t CachedBytes();

}  // namespace Engine::BulletBlockCache
