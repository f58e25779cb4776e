#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "engine/core/game_object.h"
#include "engine/core/node_pool_allocator.h"
#include "engine/physics/bullet_block_cache.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_queries.h"

namespace Engine {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What a Bullet object's user index names (user index 2 holds the kind).
enum Tag : int { kTagCollider = 1, kTagBody = 2 };

// How a registered collider is present in Bullet.
enum class Placement : uint8_t {
  None,         // not yet (or no longer) in Bullet
  Static,       // its own static object, following its transform
  BodyTrigger,  // its own no-response object, following its rigid body
  BodySolid,    // part of its rigid body's shape
};

enum class PairKind : uint8_t { Trigger, Collision };
enum class Moment : uint8_t { Exit = 0, Enter = 1, Stay = 2 };  // also the delivery order

// Two touching colliders average their friction and bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool SameMatrix(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0; }

// A transform's world pose as its cache holds it. The world matrix is built from exactly these
// values, so two bit-identical keys give bit-identical matrices: comparing keys first spares
// building the matrix (the costly part of the check) for everything that did not move.
struct PoseKey {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{0.0f};
  bool valid = false;  // false: no pose read yet, every comparison falls back to the matrix

  static PoseKey Of(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale(), true}; }
  bool Same(const PoseKey& other) const {
    return valid && other.valid && std::memcmp(&position, &other.position, sizeof(float) * 10) == 0;
  }
};
static_assert(offsetof(PoseKey, rotation) == offsetof(PoseKey, position) + sizeof(float) * 3 &&
                  offsetof(PoseKey, scale) == offsetof(PoseKey, position) + sizeof(float) * 7,
              "PoseKey compares its ten floats as one block");

// Whether `t`'s world matrix differs (bit for bit) from `matrix`, which was built from the pose
// `key`. Reads the pose either way (so a tracked transform lists its next move again); when the
// matrix turns out unchanged after all, `key` takes the new pose.
bool MatrixMoved(const Transform& t, PoseKey& key, const glm::mat4& matrix) {
  const PoseKey now = PoseKey::Of(t);
  if (now.Same(key)) return false;
  if (!SameMatrix(t.localToWorldMatrix(), matrix)) return true;
  key = now;
  return false;
}

uint64_t PairKey(uint32_t lo, uint32_t hi) { return (uint64_t(lo) << 32) | hi; }

// Bullet's per-step damping factor for a drag that removes drag × step of the velocity each step.
float DampingFor(float drag, float step) {
  if (!(drag > 0.0f)) return 0.0f;
  const float keep = std::max(0.0f, 1.0f - drag * step);
  return std::clamp(1.0f - std::pow(keep, 1.0f / step), 0.0f, 1.0f);
}

OrientedBox BoxFrom(const btTransform& pose, const glm::vec3& halfExtents) {
  OrientedBox box;
  box.center = ToGlm(pose.getOrigin());
  const btMatrix3x3& basis = pose.getBasis();
  for (int axis = 0; axis < 3; ++axis) box.axes[axis] = ToGlm(basis.getColumn(axis));
  box.halfExtents = halfExtents;
  return box;
}

// Bullet's world with two steps of its own:
// - the solver takes every awake body and every contact that touches one as a single group.
//   Bullet's own ways either sort the contacts island by island each step (costly with many
//   balls in one heap) or, unsplit, solve every contact of the world, sleeping ones included.
//   Islands still decide who sleeps and who wakes;
// - no predictive contacts: no body asks for swept collision, and Bullet would integrate every
//   body's motion an extra time each step only to find that out.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Room for a level's objects and a busy board's awake bodies and contacts.
  void Reserve(int objects, int bodies, int manifolds) {
    m_collisionObjects.reserve(objects);
    m_nonStaticRigidBodies.reserve(bodies);
    _awakeBodies.reserve(bodies);
    _awakeManifolds.reserve(manifolds);
  }

  void solveConstraints(btContactSolverInfo& info) override {
    if (getNumConstraints() > 0) {
      btDiscreteDynamicsWorld::solveConstraints(info);
      return;
    }
    m_islandManager->buildIslands(m_dispatcher1, this);
    _awakeBodies.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) _awakeBodies.push_back(body);
    }
    // The contacts Bullet's islands would solve: with points, touching an awake object, and
    // between two objects that respond (triggers only report) of which one moves freely.
    _awakeManifolds.resize(0);
    const int manifolds = m_dispatcher1->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
      if (manifold->getNumContacts() == 0) continue;
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
      if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
      if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
      _awakeManifolds.push_back(manifold);
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), manifolds);
    if (_awakeBodies.size() > 0 || _awakeManifolds.size() > 0) {
      m_constraintSolver->solveGroup(_awakeBodies.size() ? &_awakeBodies[0] : nullptr, _awakeBodies.size(),
                                     _awakeManifolds.size() ? &_awakeManifolds[0] : nullptr, _awakeManifolds.size(),
                                     nullptr, 0, info, m_debugDrawer, m_dispatcher1);
    }
    m_constraintSolver->allSolved(info, m_debugDrawer);
  }

 protected:
  void createPredictiveContacts(btScalar /*timeStep*/) override {
    releasePredictiveContacts();
  }

 private:
  btAlignedObjectArray<btCollisionObject*> _awakeBodies;
  btAlignedObjectArray<btPersistentManifold*> _awakeManifolds;
};

// Bullet's solver with its per-step pools sized up front (they keep their room from step to step,
// so this only spares the steps that would have grown them).
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
 public:
  void Reserve(int bodies, int contacts) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
  }
};

// The broadphase's pairs. The tree reports every overlap of a box that moved, step after step:
// a pair already kept is returned as it is, and only a new one goes through the filter.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    if (btBroadphasePair* kept = findPair(a, b)) return kept;
    return btHashedOverlappingPairCache::addOverlappingPair(a, b);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct ColliderRecord {
    ObjectId id;          // the collider; null for a free slot
    uint32_t serial = 0;  // registration order, 0 for a free slot: the order of moments and query results
    ColliderShape shape = ColliderShape::Box;
    Placement placement = Placement::None;
    int32_t body = -1;  // the body record it moves with
    bool attachDirty = true;
    bool inWorld = false;  // `object` is in the Bullet world
    bool needsReadd = false;
    bool pending = false;  // in `pending`: looked at by the next sync of any kind
    PoseKey syncedPose;    // on a body: its transform's pose when last synced (a query skips it while unchanged)
    bool warnedLayer = false;
    int32_t staticSlot = -1;  // its entry in `statics` while placed as Static
    bool staticListed = false;  // in `staticsToCheck`
    // Inputs as last synced (a static collider's matrix is in its `statics` entry).
    glm::vec3 center{0.0f}, size{0.0f};
    const Transform* parent = nullptr;
    int layer = 0;
    bool isTrigger = false;
    float friction = 0.0f, bounciness = 0.0f;
    // What follows from them.
    glm::vec3 halfExtents{-1.0f};  // world sizes of the current shape
    float radius = -1.0f;
    btTransform pose = btTransform::getIdentity();  // world pose (static) or pose in the body's frame
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger placements
    int contacts = 0;                           // tracked pairs it is in
    // Out of Bullet and kept for the slot's next use: a ball spawned again, a growing ball's new
    // shape or a collider coming back makes its shape and object here instead of on the heap.
    std::unique_ptr<btCollisionShape> spareShape;
    std::unique_ptr<btCollisionObject> spareObject;
  };

  struct BodyRecord {
    ObjectId id;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int32_t> solids;    // collider records, by serial; child i of the compound is solids[i]
    std::vector<int32_t> triggers;  // collider records, by serial
    bool direct = false;            // the one solid's shape is the body's shape
    bool shapeDirty = true;
    bool inWorld = false;
    bool needsReadd = false;
    bool moveTarget = false;  // a kinematic MovePosition/MoveRotation ran this step
    // Settings as applied to Bullet.
    bool applied = false;
    bool kinematic = false;
    bool useGravity = true;
    float mass = 0.0f, drag = -1.0f, angularDrag = -1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::mat4 matrix{0.0f};                            // the transform's world matrix after the last sync or write-back
    PoseKey matrixPose;                                // the pose `matrix` was built from
    btTransform written = btTransform::getIdentity();  // the pose last written to the transform
    glm::vec3 preStepVelocity{0.0f};
  };

  struct TrackedPair {
    PairKind kind;
    int32_t lo, hi;         // collider records
    uint64_t seenStep = 0;  // the last step whose contacts held this pair
    // Which sides heard the enter: only they hear the exit (a callback on one side can end the
    // contact before the other side's turn).
    bool loHeard = false, hiHeard = false;
  };

  // One contact point between two colliders, oriented from the higher serial to the lower.
  struct Sample {
    int32_t lo, hi;
    uint32_t order;  // place in the step's list: ties of the sort keep it (std::sort needs no buffer)
    float distance;
    glm::vec3 point;
    glm::vec3 normalToLo;
  };

  struct Found {
    int32_t collider;
    float distance;
    glm::vec3 normal;
  };

  struct Event {
    Moment moment;
    PairKind kind;
    uint32_t serialLo, serialHi;
    ObjectId colliderLo, colliderHi, bodyLo, bodyHi;
    glm::vec3 velocityLo{0.0f}, velocityHi{0.0f};
    uint32_t pointsBegin = 0, pointsEnd = 0;  // into `eventPoints`
    bool loHeard = true, hiHeard = true;      // exits: the sides that heard the enter
    uint32_t order = 0;                       // place before sorting (ties keep it)
  };

  // Only pairs that can make a contact reach the narrow phase (see the rule in the header).
  struct PairFilter final : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      return impl->ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                              static_cast<const btCollisionObject*>(b->m_clientObject));
    }
  };

  // Bullet, in construction order (the world goes first on the way out).
  btDefaultCollisionConfiguration config;
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
  btCollisionDispatcher dispatcher{&config};
  PairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  ConstraintSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  PairFilter filter;

  // Static colliders, packed so the check of every transform each step and query stays cheap: a
  // transform whose world matrix and (at steps) layer and parent are unchanged costs one compare.
  struct StaticEntry {
    ObjectId transform;
    int32_t record;
    int layer;
    const Transform* parent;
    glm::mat4 matrix;
    PoseKey matrixPose;  // the pose `matrix` was built from
  };

  World& world;
  std::vector<StaticEntry> statics;
  std::vector<int32_t> pending;  // collider records to look at next sync: new, changed, re-attached
  std::vector<int32_t> changed;  // scratch for a sync
  std::vector<char> bodyStale;   // scratch for a query's sync: the bodies it brings up to date
  std::vector<ObjectId> movedTransforms;  // scratch for a sync: what the world listed as moved
  // Static colliders whose transform the world listed since the last step: the only ones whose
  // pose, layer or parent a step can find changed (the rest were read after their last change).
  std::vector<int32_t> staticsToCheck;
  std::vector<int32_t> staticSlotsScratch;
  // Whether the last sync left everything a query looks at up to date, and the world's count of
  // tracked moves then: while both hold and nothing is pending, a query's sync has nothing to do.
  bool querySynced = false;
  uint64_t syncedMoves = 0;
  std::vector<ColliderRecord> colliders;
  std::vector<int32_t> freeColliders;
  std::vector<BodyRecord> bodies;
  std::vector<int32_t> freeBodies;
  std::vector<std::vector<int32_t>> spareLists;  // collider lists with room, for new body records
  uint32_t nextSerial = 0;
  size_t liveColliders = 0, liveBodies = 0;
  std::array<uint32_t, LayerCount> matrix{};
  uint64_t matrixVersion = ~uint64_t(0);
  uint64_t stepIndex = 0;
  size_t seenThisStep = 0;  // tracked pairs whose contact went on this step
  // Bullet's broadphase trees grow by insertion and drift in quality; after a large batch of new
  // static colliders (a level loading) they are rebuilt once they have settled.
  size_t staticsAddedSinceRebuild = 0;
  int stepsUntilRebuild = -1;

  // The pairs in contact. Their nodes come back to a pool, so pairs that begin and end every step
  // cost no allocation once the busiest moment has been seen; the buckets are sized up front.
  NodePool trackedNodes{1024};
  using TrackedMap = std::unordered_map<uint64_t, TrackedPair, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                        NodePoolAllocator<std::pair<const uint64_t, TrackedPair>>>;
  TrackedMap tracked{1024, std::hash<uint64_t>{}, std::equal_to<uint64_t>{},
                     NodePoolAllocator<std::pair<const uint64_t, TrackedPair>>(trackedNodes)};
  // One collision record per delivery depth (a deque: a nested delivery adding one leaves the
  // outer one in place); its contact list keeps its capacity.
  std::deque<Collision> collisionScratch;
  // Per-step buffers, kept to avoid allocating every step.
  std::vector<Sample> samples;
  std::vector<Event> events;
  std::vector<ContactPoint> eventPoints;
  std::vector<uint64_t> scratchKeys;
  // The exit events of removed colliders, one list per nesting of removals.
  std::vector<std::vector<Event>> exitLists;
  size_t exitDepth = 0;
  std::vector<Found> queryFound;  // queries do not nest: one buffer each serves
  std::vector<int32_t> queryColliders;
  std::vector<const Transform*> attachStack;  // MarkAttachDirtyBelow's walk
  // Behaviour lists for delivery, one per nesting depth (an exit delivered inside a moment).
  std::vector<std::vector<ObjectId>> targetScratch;
  int deliveryDepth = 0;

  explicit Impl(World& w) : world(w) {
    staticsToCheck.reserve(256);
    staticSlotsScratch.reserve(256);
    KeepRoomForPlay();
    solver.Reserve(512, 2048);
    dynamics.Reserve(4096, 512, 1024);
    // Room for a busy board (hundreds of balls on pegs and in sacks) before the first step, so the
    // buffers of the step, of delivery and of queries do not grow while a level plays.
    colliders.reserve(1024);
    bodies.reserve(512);
    freeColliders.reserve(1024);
    freeBodies.reserve(512);
    spareLists.resize(512);
    for (auto& list : spareLists) list.reserve(4);
    pending.reserve(1024);
    changed.reserve(1024);
    bodyStale.reserve(512);
    movedTransforms.reserve(1024);
    samples.reserve(1024);
    events.reserve(1024);
    eventPoints.reserve(4096);
    scratchKeys.reserve(1024);
    queryFound.reserve(256);
    queryColliders.reserve(1024);
    attachStack.reserve(64);
    // Moments nest when a callback removes a collider or spawns one that touches at once.
    constexpr size_t Depths = 4;
    exitLists.resize(Depths);
    for (auto& list : exitLists) list.reserve(64);
    targetScratch.resize(Depths);
    for (auto& list : targetScratch) list.reserve(16);
    collisionScratch.resize(Depths);
    for (auto& collision : collisionScratch) collision.contacts.reserve(16);
    filter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Static objects are kept asleep so Bullet neither recomputes their boxes nor tests them
    // against sleeping bodies; what moves them updates their boxes here.
    dynamics.setForceUpdateAllAabbs(false);
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // Six solver passes over the contacts: balls on pegs and in heaps look the same as with
    // Bullet's ten, for two thirds of the work.
    dynamics.getSolverInfo().m_numIterations = 6;
    // No swept collision (no body asks for it): a body's broadphase box covers where it is at the
    // start of the step, which is all the contact test of that step looks at.
    dynamics.getDispatchInfo().m_useContinuous = false;
    // Awake contacts are gathered by DynamicsWorld::solveConstraints, not island by island.
    dynamics.getSimulationIslandManager()->setSplitIslands(false);
    // Spheres against boxes (balls on walls, floors and in triggers) with the closest-point test
    // instead of the general convex one.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  }

  ~Impl() {
    for (auto& rec : colliders) {
      if (rec.serial == 0) continue;
      if (rec.inWorld) dynamics.removeCollisionObject(rec.object.get());
      if (auto* c = ResolveCollider(rec.id)) c->_record = -1;
    }
    for (auto& rec : bodies) {
      if (rec.serial == 0) continue;
      if (rec.inWorld) dynamics.removeRigidBody(rec.body.get());
      if (auto* b = ResolveBody(rec.id)) b->_record = -1;
    }
  }

  Collider* ResolveCollider(ObjectId id) const { return static_cast<Collider*>(world.Resolve(id)); }
  Rigidbody* ResolveBody(ObjectId id) const { return static_cast<Rigidbody*>(world.Resolve(id)); }

  // ---------------------------------------------------------------------------------------------
  // Records

  int32_t AllocCollider() {
    if (!freeColliders.empty()) {
      int32_t i = freeColliders.back();
      freeColliders.pop_back();
      return i;
    }
    colliders.emplace_back();
    return static_cast<int32_t>(colliders.size() - 1);
  }
  int32_t AllocBody() {
    if (!freeBodies.empty()) {
      int32_t i = freeBodies.back();
      freeBodies.pop_back();
      return i;
    }
    bodies.emplace_back();
    // Its collider lists from those made ready with the world.
    for (std::vector<int32_t>* list : {&bodies.back().solids, &bodies.back().triggers}) {
      if (spareLists.empty()) break;
      *list = std::move(spareLists.back());
      spareLists.pop_back();
    }
    return static_cast<int32_t>(bodies.size() - 1);
  }

  static int32_t BodyRecordFor(const Transform& transform) {
    Rigidbody* rb = PhysicsWorld::BodyFor(transform);
    return rb ? rb->_record : -1;
  }

  // As new, keeping what Bullet no longer uses for the slot's next collider.
  static void ResetColliderRecord(ColliderRecord& rec) {
    std::unique_ptr<btCollisionShape> shape = std::move(rec.btShape);
    if (!shape) shape = std::move(rec.spareShape);
    std::unique_ptr<btCollisionObject> object = std::move(rec.object);
    if (!object) object = std::move(rec.spareObject);
    rec = ColliderRecord{};
    rec.spareShape = std::move(shape);
    rec.spareObject = std::move(object);
  }

  void RegisterCollider(Collider& c) {
    if (c._record >= 0) return;
    int32_t idx = AllocCollider();
    ColliderRecord& rec = colliders[idx];
    ResetColliderRecord(rec);
    rec.id = c.Id();
    rec.serial = ++nextSerial;
    rec.shape = c.shape();
    c._record = idx;
    ++liveColliders;
    MarkPending(idx);
  }

  void MarkPending(int32_t idx) {
    ColliderRecord& rec = colliders[idx];
    querySynced = false;
    if (rec.pending) return;
    rec.pending = true;
    pending.push_back(idx);
  }

  void RegisterBody(Rigidbody& rb) {
    if (rb._record >= 0) return;
    int32_t idx = AllocBody();
    BodyRecord& rec = bodies[idx];
    ClearBodyRecord(rec);
    rec.id = rb.Id();
    rec.serial = ++nextSerial;
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape);
    if (rec.body) {
      // The slot's body from its last use, out of the world: made new in place.
      btRigidBody* body = rec.body.get();
      body->~btRigidBody();
      new (body) btRigidBody(info);
    } else {
      rec.body = std::make_unique<btRigidBody>(info);
    }
    rec.body->setUserIndex(idx);
    rec.body->setUserIndex2(kTagBody);
    rec.body->setSleepingThresholds(0.1f, 0.1f);
    rb._record = idx;
    ++liveBodies;
    querySynced = false;
    // Colliders at or below the body may now move with it.
    MarkAttachDirtyBelow(rb.transform());
  }

  void MarkAttachDirtyBelow(const Transform& root) {
    std::vector<const Transform*>& stack = attachStack;  // kept: registering a body allocates nothing
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      for (const auto& comp : t->gameObject().components()) {
        if (auto* c = dynamic_cast<Collider*>(comp); c && c->_record >= 0) {
          colliders[c->_record].attachDirty = true;
          MarkPending(c->_record);
        }
      }
      for (const Transform* child : t->children()) stack.push_back(child);
    }
  }

  void UnregisterBody(Rigidbody& rb) {
    const int32_t idx = rb._record;
    if (idx < 0) return;
    rb._record = -1;
    RemoveBody(idx);
  }

  void RemoveBody(int32_t idx) {
    BodyRecord& rec = bodies[idx];
    querySynced = false;
    RemoveBodyFromWorld(idx);
    // Its colliders find their new place at the next sync: static, or on an outer body.
    for (int32_t list : {0, 1}) {
      for (int32_t c : list == 0 ? rec.solids : rec.triggers) {
        ColliderRecord& cr = colliders[c];
        if (cr.placement == Placement::BodyTrigger && cr.inWorld) {
          dynamics.removeCollisionObject(cr.object.get());
          cr.inWorld = false;
        }
        if (cr.object) cr.spareObject = std::move(cr.object);
        cr.placement = Placement::None;
        cr.body = -1;
        cr.attachDirty = true;
        MarkPending(c);
      }
    }
    ClearBodyRecord(rec);
    freeBodies.push_back(idx);
    --liveBodies;
  }

  // As new, but its collider lists keep their room and its Bullet body (out of the world) stays
  // for the next registration: a slot used again allocates nothing.
  static void ClearBodyRecord(BodyRecord& rec) {
    std::vector<int32_t> solids = std::move(rec.solids), triggers = std::move(rec.triggers);
    std::unique_ptr<btRigidBody> body = std::move(rec.body);
    if (body) body->setCollisionShape(nullptr);  // its shapes go with the record
    rec = BodyRecord{};
    solids.clear();
    triggers.clear();
    rec.solids = std::move(solids);
    rec.triggers = std::move(triggers);
    rec.body = std::move(body);
  }

  void UnregisterCollider(Collider& c) {
    const int32_t idx = c._record;
    if (idx < 0) return;
    c._record = -1;
    querySynced = false;
    ColliderRecord& rec = colliders[idx];
    const ObjectId bodyId = rec.body >= 0 ? bodies[rec.body].id : ObjectId{};
    TearDown(idx);
    // Leave every contact now, while the collider still exists to be named in the exits.
    // An exit's listener may take away another collider: each nesting depth has its own list,
    // kept for the next removal at that depth.
    const size_t depth = exitDepth++;
    if (exitLists.size() <= depth) exitLists.resize(depth + 1);
    exitLists[depth].clear();
    if (rec.contacts > 0) TakeExitsOf(idx, bodyId, exitLists[depth]);
    ResetColliderRecord(rec);
    freeColliders.push_back(idx);
    --liveColliders;
    for (size_t i = 0; i < exitLists[depth].size(); ++i) {
      const Event e = exitLists[depth][i];
      Deliver(e);
    }
    exitLists[depth].clear();
    --exitDepth;
  }

  // Removes every tracked pair of a collider and makes the exit events for its triggers.
  void TakeExitsOf(int32_t idx, ObjectId bodyId, std::vector<Event>& out) {
    const uint32_t serial = colliders[idx].serial;
    scratchKeys.clear();
    for (const auto& [key, pair] : tracked) {
      if (uint32_t(key >> 32) == serial || uint32_t(key) == serial) scratchKeys.push_back(key);
    }
    std::sort(scratchKeys.begin(), scratchKeys.end());
    for (uint64_t key : scratchKeys) {
      TrackedPair pair = tracked[key];
      tracked.erase(key);
      --colliders[pair.lo].contacts;
      --colliders[pair.hi].contacts;
      if (pair.kind != PairKind::Trigger) continue;
      Event e = MakeEvent(Moment::Exit, PairKind::Trigger, pair.lo, pair.hi);
      e.loHeard = pair.loHeard;
      e.hiHeard = pair.hiHeard;
      // The collider going away has already left its body's lists: name the body it had.
      if (pair.lo == idx) e.bodyLo = bodyId;
      if (pair.hi == idx) e.bodyHi = bodyId;
      out.push_back(e);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Placement in Bullet

  void RemoveBodyFromWorld(int32_t b) {
    BodyRecord& rec = bodies[b];
    if (!rec.inWorld) return;
    querySynced = false;
    WakeAround(rec.body.get());
    dynamics.removeRigidBody(rec.body.get());
    rec.inWorld = false;
  }

  // Wakes sleeping bodies near an object that moves or goes away, so nothing floats in the air.
  void WakeAround(const btCollisionObject* object) {
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    WakeBodiesIn(min, max);
  }

  void WakeBodiesIn(btVector3 min, btVector3 max) {
    struct Waker final : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex2() == kTagBody && !object->isStaticOrKinematicObject()) object->activate(true);
        return true;
      }
    } waker;
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(min - pad, max + pad, waker);
  }

  // Takes a collider out of Bullet (its shape stays for reuse).
  void TearDown(int32_t idx) {
    ColliderRecord& rec = colliders[idx];
    querySynced = false;
    switch (rec.placement) {
      case Placement::None:
        break;
      case Placement::Static:
      case Placement::BodyTrigger:
        if (rec.staticSlot >= 0) RemoveStaticEntry(idx);
        if (rec.inWorld) {
          WakeAround(rec.object.get());
          dynamics.removeCollisionObject(rec.object.get());
          rec.inWorld = false;
        }
        if (rec.object) rec.spareObject = std::move(rec.object);
        if (rec.placement == Placement::BodyTrigger) Erase(bodies[rec.body].triggers, idx);
        break;
      case Placement::BodySolid: {
        // The body's shape refers to this collider's shape: out of the world before it changes.
        RemoveBodyFromWorld(rec.body);
        BodyRecord& body = bodies[rec.body];
        Erase(body.solids, idx);
        body.shapeDirty = true;
        break;
      }
    }
    rec.placement = Placement::None;
  }

  void RemoveStaticEntry(int32_t idx) {
    const int32_t slot = colliders[idx].staticSlot;
    colliders[idx].staticSlot = -1;
    if (slot != static_cast<int32_t>(statics.size()) - 1) {
      statics[slot] = statics.back();
      colliders[statics[slot].record].staticSlot = slot;
    }
    statics.pop_back();
  }

  static void Erase(std::vector<int32_t>& list, int32_t idx) {
    list.erase(std::remove(list.begin(), list.end(), idx), list.end());
  }

  void InsertBySerial(std::vector<int32_t>& list, int32_t idx) {
    auto it = std::lower_bound(list.begin(), list.end(), idx,
                               [&](int32_t a, int32_t b) { return colliders[a].serial < colliders[b].serial; });
    list.insert(it, idx);
  }

  // A new shape for the record's sizes. Nothing in Bullet may use the old one any more (its object
  // or body is out of the world): a shape of the same kind is made new in place.
  static void RenewShape(ColliderRecord& rec) {
    if (!rec.btShape) rec.btShape = std::move(rec.spareShape);
    const int type = rec.shape == ColliderShape::Sphere ? SPHERE_SHAPE_PROXYTYPE : BOX_SHAPE_PROXYTYPE;
    btCollisionShape* kept = rec.btShape && rec.btShape->getShapeType() == type ? rec.btShape.get() : nullptr;
    if (kept) kept->~btCollisionShape();
    if (rec.shape == ColliderShape::Sphere) {
      const btScalar radius = std::max(rec.radius, 1e-4f);
      if (kept) {
        new (kept) btSphereShape(radius);
      } else {
        rec.btShape = std::make_unique<btSphereShape>(radius);
      }
      return;
    }
    const btVector3 half = ToBt(glm::max(rec.halfExtents, glm::vec3(1e-4f)));
    if (kept) {
      new (kept) btBoxShape(half);
    } else {
      rec.btShape = std::make_unique<btBoxShape>(half);
    }
  }

  void AddObject(ColliderRecord& rec) {
    dynamics.addCollisionObject(rec.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rec.inWorld = true;
    rec.needsReadd = false;
  }

  void MakeObject(int32_t idx) {
    ColliderRecord& rec = colliders[idx];
    if (rec.spareObject) {
      rec.object = std::move(rec.spareObject);
      btCollisionObject* object = rec.object.get();
      object->~btCollisionObject();
      new (object) btCollisionObject();
    } else {
      rec.object = std::make_unique<btCollisionObject>();
    }
    rec.object->setCollisionShape(rec.btShape.get());
    rec.object->setUserIndex(idx);
    rec.object->setUserIndex2(kTagCollider);
    ApplyFlags(rec);
    rec.object->setFriction(rec.friction);
    rec.object->setRestitution(rec.bounciness);
    rec.object->setWorldTransform(rec.pose);
    // Triggers riding on a body are tested every step; static colliders sleep (see the constructor).
    rec.object->forceActivationState(rec.placement == Placement::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }

  // ---------------------------------------------------------------------------------------------
  // Filtering

  struct Side {
    uint32_t layers = 0, touches = 0;
    int32_t body = -1;
    bool trigger = false, hasBody = false, dynamic = false, empty = false;
  };

  Side Describe(const btCollisionObject* object) const {
    Side s;
    const int32_t idx = object->getUserIndex();
    if (object->getUserIndex2() == kTagCollider) {
      const ColliderRecord& rec = colliders[idx];
      s.layers = 1u << rec.layer;
      s.touches = matrix[rec.layer];
      s.body = rec.body;
      s.trigger = rec.isTrigger;
      s.hasBody = rec.body >= 0;
      s.dynamic = s.hasBody && !bodies[rec.body].kinematic;
    } else {
      const BodyRecord& rec = bodies[idx];
      for (int32_t c : rec.solids) {
        s.layers |= 1u << colliders[c].layer;
        s.touches |= matrix[colliders[c].layer];
      }
      s.body = idx;
      s.hasBody = true;
      s.dynamic = !rec.kinematic;
      s.empty = rec.solids.empty();
    }
    return s;
  }

  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const Side sa = Describe(a), sb = Describe(b);
    if (sa.empty || sb.empty) return false;
    if (sa.body >= 0 && sa.body == sb.body) return false;  // one body's colliders never touch
    if (!(sa.layers & sb.touches) || !(sb.layers & sa.touches)) return false;
    if (sa.trigger || sb.trigger) return sa.hasBody || sb.hasBody;
    return sa.dynamic || sb.dynamic;
  }

  // The same rule for two colliders (a body's solids may sit on different layers).
  bool Touches(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.body >= 0 && a.body == b.body) return false;
    if (!((matrix[a.layer] >> b.layer) & 1u)) return false;
    const bool aBody = a.body >= 0, bBody = b.body >= 0;
    if (a.isTrigger || b.isTrigger) return aBody || bBody;
    return (aBody && !bodies[a.body].kinematic) || (bBody && !bodies[b.body].kinematic);
  }

  // ---------------------------------------------------------------------------------------------
  // Sync: transforms, layers and settings into Bullet

  // `full` at steps and SyncTransforms: every static collider's layer and parent are checked as
  // well as its transform. Queries skip those two (they read candidates' layers live, and a
  // parent change shows at the next step).
  void Sync(bool full) {
    const PhysicsLayers& layers = world.Service<PhysicsLayers>();
    // Nothing moved, changed or came since the last sync: a query would find every body, collider
    // and static collider as it left them.
    if (!full && querySynced && pending.empty() && layers.matrixVersion() == matrixVersion &&
        world.trackedMoveCount() == syncedMoves) {
      return;
    }
    if (layers.matrixVersion() != matrixVersion) {
      matrixVersion = layers.matrixVersion();
      for (int layer = 0; layer < LayerCount; ++layer) matrix[layer] = layers.CollisionMask(layer);
      // Existing pairs were made under the old matrix: everything goes through the filter again.
      for (int32_t i = 0; i < static_cast<int32_t>(colliders.size()); ++i) {
        if (colliders[i].serial == 0) continue;
        colliders[i].needsReadd = true;
        MarkPending(i);
      }
      for (auto& rec : bodies) rec.needsReadd = rec.serial != 0;
    }

    changed.clear();
    // Static colliders' transforms are tracked: the world lists those that moved (or re-parented,
    // or changed layer) since their pose was read here. A query takes the listed ones that moved;
    // a step checks every static listed since the last step, in the order of `statics`.
    world.TakeChangedTransforms(movedTransforms);
    for (ObjectId id : movedTransforms) TakeMovedStatics(id, !full);
    if (full) {
      std::vector<int32_t>& slots = staticSlotsScratch;
      slots.clear();
      for (int32_t record : staticsToCheck) {
        ColliderRecord& rec = colliders[record];
        rec.staticListed = false;
        if (rec.serial != 0 && rec.staticSlot >= 0) slots.push_back(rec.staticSlot);
      }
      staticsToCheck.clear();
      std::sort(slots.begin(), slots.end());
      slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
      for (int32_t slot : slots) {
        StaticEntry& e = statics[slot];
        const auto* t = static_cast<const Transform*>(world.Resolve(e.transform));
        bool moved = !t || MatrixMoved(*t, e.matrixPose, e.matrix);
        if (!moved) moved = t->parent() != e.parent || t->gameObject().layer() != e.layer;
        if (moved) changed.push_back(e.record);
      }
    }
    for (int32_t idx : pending) {
      if (colliders[idx].pending) changed.push_back(idx);
      colliders[idx].pending = false;
    }
    pending.clear();
    // Colliders on bodies: a step looks at all of them; a query only at those of bodies that were
    // moved, or whose colliders moved on them, since their last sync (what else a body changes,
    // such as its velocity or kind, does not change what a query finds and waits for the step).
    bodyStale.assign(bodies.size(), 1);
    for (int32_t i = 0; i < static_cast<int32_t>(bodies.size()); ++i) {
      const BodyRecord& body = bodies[i];
      if (body.serial == 0) continue;
      if (!full && !BodyMovedSinceSync(i)) {
        bodyStale[i] = 0;
        continue;
      }
      const Rigidbody* rb = ResolveBody(body.id);
      const Transform* bodyTransform = rb && rb->_record == i ? &rb->transform() : nullptr;
      for (const std::vector<int32_t>* list : {&body.solids, &body.triggers}) {
        for (int32_t c : *list) {
          if (!bodyTransform || !OwnColliderUnchanged(c, i, *bodyTransform)) changed.push_back(c);
        }
      }
    }
    for (int32_t idx : changed) SyncRecord(idx);

    for (int32_t i = 0; i < static_cast<int32_t>(bodies.size()); ++i) {
      BodyRecord& body = bodies[i];
      if (body.serial == 0) continue;
      // A new or re-shaped body (a collider of it was pending) is brought up to date by a query too.
      if (!bodyStale[i] && body.applied && !body.shapeDirty && !body.needsReadd && body.inWorld) continue;
      bodyStale[i] = 1;
      Rigidbody* rb = ResolveBody(body.id);
      if (!rb || rb->_record != i) {
        DropStaleBody(i);
        continue;
      }
      SyncBody(i, *rb);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(bodies.size()); ++i) {
      if (bodies[i].serial != 0 && bodyStale[i]) FollowBody(i, !full);
    }
    // Every body's transform and its colliders' were read above, so each later move counts.
    querySynced = true;
    syncedMoves = world.trackedMoveCount();
  }

  // A collider on its body's own object whose place on the body cannot have changed since it was
  // synced: its settings report themselves (a pending collider is synced anyway), and what is left
  // is its object's layer, parent and scale. Spares the full look at every ball every step.
  bool OwnColliderUnchanged(int32_t idx, int32_t body, const Transform& bodyTransform) const {
    const ColliderRecord& rec = colliders[idx];
    if (rec.body != body || rec.attachDirty || rec.needsReadd || rec.placement == Placement::None) return false;
    const Collider* c = ResolveCollider(rec.id);
    if (!c || c->_record != idx) return false;
    const Transform& t = c->transform();
    if (&t != &bodyTransform || t.parent() != rec.parent || c->gameObject().layer() != rec.layer) return false;
    const glm::vec3 scale = t.lossyScale();
    return rec.syncedPose.valid && std::memcmp(&scale, &rec.syncedPose.scale, sizeof(scale)) == 0;
  }

  // For a query: whether the body's pose, or the pose of one of its colliders on other objects,
  // differs from what was last synced, or it has a move waiting (or is not fully set up yet).
  bool BodyMovedSinceSync(int32_t idx) const {
    const BodyRecord& rec = bodies[idx];
    if (!rec.applied || rec.shapeDirty || rec.needsReadd || !rec.inWorld) return true;
    const Rigidbody* rb = ResolveBody(rec.id);
    if (!rb || rb->_record != idx) return true;
    if (rb->_movePositionPending || rb->_moveRotationPending) return true;
    const Transform& bodyTransform = rb->transform();
    if (!PoseKey::Of(bodyTransform).Same(rec.matrixPose)) return true;
    for (const std::vector<int32_t>* list : {&rec.solids, &rec.triggers}) {
      for (int32_t c : *list) {
        const Collider* collider = ResolveCollider(colliders[c].id);
        if (!collider) return true;
        const Transform& t = collider->transform();
        if (&t != &bodyTransform && !PoseKey::Of(t).Same(colliders[c].syncedPose)) return true;
      }
    }
    return false;
  }

  // The static colliders on a transform the world listed: each is looked at again by the next
  // step; with `collect`, those whose matrix changed go to `changed` now (reading the pose, so its
  // next move is listed again). A transform with no static collider left stops being tracked.
  void TakeMovedStatics(ObjectId id, bool collect) {
    auto* t = static_cast<Transform*>(world.Resolve(id));
    if (!t) return;
    bool any = false;
    for (Component* component : t->gameObject().components()) {
      auto* c = dynamic_cast<Collider*>(component);
      if (!c || c->_record < 0) continue;
      const ColliderRecord& rec = colliders[c->_record];
      if (rec.serial == 0 || rec.staticSlot < 0) continue;
      any = true;
      if (!colliders[c->_record].staticListed) {
        colliders[c->_record].staticListed = true;
        staticsToCheck.push_back(c->_record);
      }
      StaticEntry& e = statics[rec.staticSlot];
      if (collect && MatrixMoved(*t, e.matrixPose, e.matrix)) changed.push_back(c->_record);
    }
    if (!any) t->SetTracksChanges(false);
  }

  void SyncRecord(int32_t idx) {
    if (colliders[idx].serial == 0) return;  // unregistered since it was listed
    Collider* c = ResolveCollider(colliders[idx].id);
    if (!c || c->_record != idx) {
      DropStaleCollider(idx);
      return;
    }
    SyncCollider(idx, *c);
  }

  // A record whose component vanished without its disabled moment (it cannot happen through the
  // world's own paths; this keeps Bullet consistent if it ever does).
  void DropStaleCollider(int32_t idx) {
    world.log().Error("PhysicsWorld: a collider disappeared without being disabled; dropping it");
    std::vector<Event> ignored;
    TearDown(idx);
    if (colliders[idx].contacts > 0) TakeExitsOf(idx, {}, ignored);
    ResetColliderRecord(colliders[idx]);
    freeColliders.push_back(idx);
    --liveColliders;
  }
  void DropStaleBody(int32_t idx) {
    world.log().Error("PhysicsWorld: a rigid body disappeared without being disabled; dropping it");
    RemoveBody(idx);
  }

  int ValidLayer(ColliderRecord& rec, const GameObject& go) {
    const int layer = go.layer();
    if (layer >= 0 && layer < LayerCount) return layer;
    if (!rec.warnedLayer) {
      rec.warnedLayer = true;
      world.log().Warning("Layer " + std::to_string(layer) + " of '" + go.name() + "' is outside 0..31; using 0");
    }
    return 0;
  }

  void SyncCollider(int32_t idx, Collider& c) {
    ColliderRecord* rec = &colliders[idx];
    const Transform& t = c.transform();

    // Which body it moves with (checked again when the body turns out not to be above it).
    const Rigidbody* currentBody = rec->body >= 0 ? ResolveBody(bodies[rec->body].id) : nullptr;
    if (rec->attachDirty || t.parent() != rec->parent ||
        (rec->body >= 0 && (!currentBody || !t.IsChildOf(currentBody->transform())))) {
      rec->attachDirty = false;
      rec->parent = t.parent();
      const int32_t body = BodyRecordFor(t);
      if (body != rec->body) {
        TearDown(idx);
        rec->body = body;
      }
    }

    if (rec->body >= 0) {
      c.transform().SetCountsMoves(true);  // before the read: every later move counts
      rec->syncedPose = PoseKey::Of(t);
    }

    const int layer = ValidLayer(*rec, c.gameObject());
    const bool trigger = c.isTrigger();
    const glm::vec3 center = c.LocalCenter(), size = c.LocalSize();
    const float friction = std::max(0.0f, c.friction()), bounciness = std::clamp(c.bounciness(), 0.0f, 1.0f);
    const bool filterChanged = layer != rec->layer || trigger != rec->isTrigger;
    const bool paramsChanged = center != rec->center || size != rec->size;
    const bool materialChanged = friction != rec->friction || bounciness != rec->bounciness;
    const Placement want = rec->body < 0 ? Placement::Static : trigger ? Placement::BodyTrigger : Placement::BodySolid;
    if (want != rec->placement) TearDown(idx);
    const bool fresh = rec->placement == Placement::None;
    rec->layer = layer;
    rec->isTrigger = trigger;
    rec->center = center;
    rec->size = size;
    rec->friction = friction;
    rec->bounciness = bounciness;

    // Geometry: world pose for static colliders, pose in the body's frame for the others.
    glm::vec3 half;
    float radius;
    btTransform pose;
    if (want == Placement::Static) {
      c.transform().SetTracksChanges(true);  // before the read below: every later move is listed
      const glm::mat4& m = t.localToWorldMatrix();
      if (!fresh) {
        StaticEntry& e = statics[rec->staticSlot];
        e.layer = c.gameObject().layer();
        e.parent = t.parent();
        if (!paramsChanged && SameMatrix(m, e.matrix)) {
          if (filterChanged) ApplyFlags(*rec);
          if (filterChanged || rec->needsReadd) Readd(*rec);
          if (materialChanged) ApplyMaterial(*rec);
          return;  // a layer or material change only
        }
        e.matrix = m;
        e.matrixPose = PoseKey::Of(t);
      } else {
        rec->staticSlot = static_cast<int32_t>(statics.size());
        statics.push_back({t.Id(), idx, c.gameObject().layer(), t.parent(), m, PoseKey::Of(t)});
      }
      const ColliderGeometry g = c.WorldGeometry();
      half = g.halfExtents;
      radius = g.radius;
      pose = btTransform(ToBt(g.rotation), ToBt(g.center));
    } else if (!RelativeGeometry(c, bodies[rec->body], half, radius, pose)) {
      return;  // cannot happen after the attachment check above
    }

    const bool dimsChanged = half != rec->halfExtents || radius != rec->radius || !rec->btShape;
    const bool poseChanged = !(pose == rec->pose);
    if (!fresh && !dimsChanged && !poseChanged && !filterChanged && !rec->needsReadd) {
      if (materialChanged) ApplyMaterial(*rec);
      return;
    }
    rec->halfExtents = half;
    rec->radius = radius;
    rec->pose = pose;

    if (want == Placement::BodySolid) {
      BodyRecord& body = bodies[rec->body];
      if (dimsChanged || fresh) {
        RemoveBodyFromWorld(rec->body);  // before the shape it refers to goes
        RenewShape(*rec);
      }
      if (fresh) InsertBySerial(body.solids, idx);
      if (fresh || dimsChanged || poseChanged) body.shapeDirty = true;
      if (filterChanged || rec->needsReadd) body.needsReadd = true;
      rec->needsReadd = false;
      rec->placement = Placement::BodySolid;
      return;
    }

    // Its own object: static, or a trigger that follows its body (posed in FollowBody).
    if (dimsChanged) {
      if (rec->inWorld) {
        dynamics.removeCollisionObject(rec->object.get());
        rec->inWorld = false;
      }
      RenewShape(*rec);
      if (rec->object) rec->object->setCollisionShape(rec->btShape.get());
    }
    if (fresh) {
      rec->placement = want;
      MakeObject(idx);
      if (want == Placement::BodyTrigger) InsertBySerial(bodies[rec->body].triggers, idx);
    }
    if (filterChanged) ApplyFlags(*rec);
    if (materialChanged) ApplyMaterial(*rec);
    if (want == Placement::Static) {
      if (rec->inWorld) WakeAround(rec->object.get());  // what rested on it at the old place
      rec->object->setWorldTransform(pose);
      if (rec->inWorld && (filterChanged || rec->needsReadd)) Readd(*rec);
      if (!rec->inWorld) {
        AddObject(*rec);
        ++staticsAddedSinceRebuild;
      } else {
        dynamics.updateSingleAabb(rec->object.get());
        WakeAround(rec->object.get());
      }
    } else if (rec->inWorld && (filterChanged || rec->needsReadd)) {
      dynamics.removeCollisionObject(rec->object.get());
      rec->inWorld = false;  // FollowBody adds it back
    }
  }

  void Readd(ColliderRecord& rec) {
    if (rec.inWorld) {
      dynamics.removeCollisionObject(rec.object.get());
      rec.inWorld = false;
    }
    if (rec.object) AddObject(rec);
    rec.needsReadd = false;
  }

  static void ApplyFlags(ColliderRecord& rec) {
    if (!rec.object) return;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (rec.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec.object->setCollisionFlags(flags);
  }

  void ApplyMaterial(ColliderRecord& rec) {
    if (!rec.object) return;
    rec.object->setFriction(rec.friction);
    rec.object->setRestitution(rec.bounciness);
  }

  // The collider's pose in its body's frame, from the local transforms between them, so the same
  // hierarchy gives bit-identical values every step however the body moves.
  // False when the body is no longer above the collider (an object between them was moved).
  bool RelativeGeometry(const Collider& c, const BodyRecord& body, glm::vec3& half, float& radius, btTransform& pose) {
    const Rigidbody* rb = ResolveBody(body.id);
    if (!rb) return false;
    const Transform* bodyTransform = &rb->transform();
    glm::vec3 p = c.LocalCenter();
    glm::quat r(1, 0, 0, 0);
    const Transform* t = &c.transform();
    for (; t && t != bodyTransform; t = t->parent()) {
      p = t->localPosition() + t->localRotation() * (t->localScale() * p);
      r = t->localRotation() * r;
    }
    if (!t) return false;
    p *= bodyTransform->lossyScale();
    c.ScaledSize(c.transform().lossyScale(), half, radius);
    pose = btTransform(ToBt(glm::normalize(r)), ToBt(p));
    return true;
  }

  void SyncBody(int32_t idx, Rigidbody& rb) {
    BodyRecord& rec = bodies[idx];
    btRigidBody& body = *rec.body;
    const float mass = std::max(rb.mass, 1e-7f);
    const bool kinematic = rb.isKinematic;
    const float step = FixedStepSeconds();

    if (!rec.applied || kinematic != rec.kinematic) {
      RemoveBodyFromWorld(idx);
      rec.kinematic = kinematic;
      if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
      }
      rec.shapeDirty = true;  // mass properties differ
      // The trigger objects riding on it are filtered by its kind as well.
      for (int32_t c : rec.triggers) colliders[c].needsReadd = true;
    }
    if (rec.shapeDirty || mass != rec.mass) RebuildShape(idx, mass);
    if (!rec.applied || rb.useGravity != rec.useGravity) {
      rec.useGravity = rb.useGravity;
      if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(dynamics.getGravity());
      } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
      }
    }
    if (!rec.applied || rb.drag != rec.drag || rb.angularDrag != rec.angularDrag) {
      rec.drag = rb.drag;
      rec.angularDrag = rb.angularDrag;
      body.setDamping(DampingFor(rb.drag, step), DampingFor(rb.angularDrag, step));
    }
    if (!rec.applied || rb.constraints != rec.constraints) {
      rec.constraints = rb.constraints;
      const auto free = [&](RigidbodyConstraints c) { return Has(rb.constraints, c) ? 0.0f : 1.0f; };
      body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                     free(RigidbodyConstraints::FreezePositionY),
                                     free(RigidbodyConstraints::FreezePositionZ)));
      body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                      free(RigidbodyConstraints::FreezeRotationY),
                                      free(RigidbodyConstraints::FreezeRotationZ)));
      rb._velocityWritten = true;  // drop motion on newly frozen axes
    }
    rec.applied = true;
    if (rec.needsReadd) RemoveBodyFromWorld(idx);
    rec.needsReadd = false;
    if (!rec.inWorld) {
      dynamics.addRigidBody(&body);
      rec.inWorld = true;
      if (!rec.useGravity) body.setGravity(btVector3(0, 0, 0));
    }

    // Pose: follow a transform that game code moved, then any MovePosition / MoveRotation.
    rb.transform().SetCountsMoves(true);  // before the read: every later move counts
    const Transform& t = rb.transform();
    if (MatrixMoved(t, rec.matrixPose, rec.matrix)) {
      rec.matrix = t.localToWorldMatrix();
      rec.matrixPose = PoseKey::Of(t);
      Teleport(rec, btTransform(ToBt(t.rotation()), ToBt(t.position())));
    }
    if (rb._movePositionPending || rb._moveRotationPending) {
      btTransform target = body.getWorldTransform();
      if (rb._movePositionPending) target.setOrigin(ToBt(rb._movePosition));
      if (rb._moveRotationPending) target.setRotation(ToBt(rb._moveRotation));
      rb._movePositionPending = rb._moveRotationPending = false;
      if (kinematic) {
        // Only the target: Bullet gives the body the velocity that carries it there in one step.
        body.setWorldTransform(target);
        rec.moveTarget = true;
        dynamics.updateSingleAabb(&body);
      } else {
        Teleport(rec, target);
      }
    }

    if (!kinematic) {
      if (rb._velocityWritten) {
        body.setLinearVelocity(ToBt(rb._velocity) * body.getLinearFactor());
        body.setAngularVelocity(ToBt(rb._angularVelocity) * body.getAngularFactor());
        body.activate(true);
      }
      if (rb._force != glm::vec3(0.0f) || rb._torque != glm::vec3(0.0f)) {
        body.applyCentralForce(ToBt(rb._force));
        body.applyTorque(ToBt(rb._torque));
        body.activate(true);
      }
      if (rb._wakeUp) body.activate(true);
    }
    rb._velocityWritten = false;
    rb._force = rb._torque = glm::vec3(0.0f);
    rb._wakeUp = false;
    rec.preStepVelocity = ToGlm(body.getLinearVelocity());
  }

  void Teleport(BodyRecord& rec, const btTransform& pose) {
    btRigidBody& body = *rec.body;
    body.setWorldTransform(pose);
    // Interpolation pose too, so a kinematic body gets no velocity from the jump.
    body.setInterpolationWorldTransform(pose);
    rec.written = pose;
    if (!rec.kinematic) body.activate(true);
    if (rec.inWorld) dynamics.updateSingleAabb(&body);
  }

  void RebuildShape(int32_t idx, float mass) {
    BodyRecord& rec = bodies[idx];
    btRigidBody& body = *rec.body;
    RemoveBodyFromWorld(idx);
    btCollisionShape* shape = &emptyShape;
    rec.direct = false;
    std::unique_ptr<btCompoundShape> compound;
    if (rec.solids.size() == 1 && colliders[rec.solids[0]].pose == btTransform::getIdentity()) {
      shape = colliders[rec.solids[0]].btShape.get();
      rec.direct = true;
    } else if (!rec.solids.empty()) {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rec.solids.size()));
      for (int32_t c : rec.solids) compound->addChildShape(colliders[c].pose, colliders[c].btShape.get());
      shape = compound.get();
    }
    body.setCollisionShape(shape);
    rec.compound = std::move(compound);  // the old one goes after the body stopped using it
    btVector3 inertia(0, 0, 0);
    if (rec.kinematic) {
      body.setMassProps(0.0f, inertia);
      // Mass 0 marks a body static; a kinematic one must stay in the moving list to get its velocity.
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
      if (shape == &emptyShape) {
        inertia = btVector3(1, 1, 1) * (mass * 0.1f);  // no shape: a small ball's worth
      } else {
        shape->calculateLocalInertia(mass, inertia);
      }
      body.setMassProps(mass, inertia);
    }
    // A body that turns alike about every axis (a ball) feels no gyroscopic torque: Bullet's
    // correction for it is left to the others.
    const bool isotropic = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    body.setFlags(isotropic ? body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                            : body.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body.updateInertiaTensor();
    const ColliderRecord* first = rec.solids.empty() ? nullptr : &colliders[rec.solids[0]];
    body.setFriction(first ? first->friction : 0.6f);
    body.setRestitution(first ? first->bounciness : 0.0f);
    rec.mass = mass;
    rec.shapeDirty = false;
  }

  // Triggers riding on a body take its pose. For a query (`unchangedStay`) a trigger already in
  // place is left alone: its box would come out the same. A step still refreshes every one, so
  // Bullet's broadphase sees the same calls before each step as it always did.
  void FollowBody(int32_t idx, bool unchangedStay = false) {
    BodyRecord& rec = bodies[idx];
    const btTransform& bodyPose = rec.body->getWorldTransform();
    for (int32_t c : rec.triggers) {
      ColliderRecord& cr = colliders[c];
      if (!cr.object) continue;
      const btTransform pose = bodyPose * cr.pose;
      if (unchangedStay && cr.inWorld && pose == cr.object->getWorldTransform()) continue;
      cr.object->setWorldTransform(pose);
      if (cr.inWorld) {
        dynamics.updateSingleAabb(cr.object.get());
      } else {
        AddObject(cr);
      }
    }
  }

  // ---------------------------------------------------------------------------------------------
  // The step

  void Simulate() {
    Sync(true);
    const float step = FixedStepSeconds();
    dynamics.stepSimulation(step, 0, step);  // no sub-stepping: exactly one fixed step
    querySynced = false;  // the step moved bodies; the next query's sync looks at them all
    ++stepIndex;
    RebuildBroadphaseIfDue();
    WriteBack();
    CollectContacts();
    DeliverEvents();
  }

  void RebuildBroadphaseIfDue() {
    if (staticsAddedSinceRebuild >= 1024 && staticsAddedSinceRebuild * 4 >= statics.size()) {
      staticsAddedSinceRebuild = 0;
      // New proxies move to the broadphase's tree of resting objects over the next two steps.
      stepsUntilRebuild = 3;
    }
    if (stepsUntilRebuild > 0 && --stepsUntilRebuild == 0) broadphase.optimize();
  }

  // Room in Bullet's block cache for the balls and triggers a level's play brings, taken when the
  // world is made, so those come from the cache while the level plays.
  static void KeepRoomForPlay() {
    // Bullet's aligned blocks carry a pointer and the alignment's slack in front.
    const auto keep = [](size_t bytes, int count) { BulletBlockCache::Keep(bytes + sizeof(void*) + 15, count); };
    keep(sizeof(btRigidBody), 256);
    keep(sizeof(btCollisionObject), 256);
    keep(sizeof(btSphereShape), 256);
    keep(sizeof(btBoxShape), 256);
    keep(sizeof(btCompoundShape), 64);
    keep(sizeof(btDbvtProxy), 512);
    keep(sizeof(btDbvtNode), 1024);
  }

  void WriteBack() {
    for (int32_t i = 0; i < static_cast<int32_t>(bodies.size()); ++i) {
      BodyRecord& rec = bodies[i];
      if (rec.serial == 0 || !rec.inWorld) continue;
      Rigidbody* rb = ResolveBody(rec.id);
      if (!rb) continue;
      btRigidBody& body = *rec.body;
      const btTransform& pose = body.getWorldTransform();
      if ((!rec.kinematic || rec.moveTarget) && !(pose == rec.written)) {
        Transform& t = rb->transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        rec.matrix = t.localToWorldMatrix();
        rec.matrixPose = PoseKey::Of(t);
        rec.written = pose;
      }
      rec.moveTarget = false;
      rb->_velocity = ToGlm(body.getLinearVelocity());
      rb->_angularVelocity = ToGlm(body.getAngularVelocity());
      rb->_sleeping = !rec.kinematic && !body.isActive();
      // Keep the broadphase box where the body is now, for queries before the next step.
      if (body.isActive() && !InsideBroadphaseBox(body)) dynamics.updateSingleAabb(&body);
      FollowBody(i);
    }
  }

  // Whether the body's shape lies inside the box its broadphase entry was last given (the step's
  // box spans the body's start and predicted poses, so a body that moved freely is still inside).
  static bool InsideBroadphaseBox(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return false;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    return min.x() >= proxy->m_aabbMin.x() && min.y() >= proxy->m_aabbMin.y() && min.z() >= proxy->m_aabbMin.z() &&
           max.x() <= proxy->m_aabbMax.x() && max.y() <= proxy->m_aabbMax.y() && max.z() <= proxy->m_aabbMax.z();
  }

  int32_t ColliderOf(const btCollisionObject* object, int childIndex) const {
    const int32_t idx = object->getUserIndex();
    if (object->getUserIndex2() == kTagCollider) return idx;
    const BodyRecord& rec = bodies[idx];
    if (rec.direct) return rec.solids.empty() ? -1 : rec.solids[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(rec.solids.size())) return rec.solids[childIndex];
    return -1;
  }

  Event MakeEvent(Moment moment, PairKind kind, int32_t lo, int32_t hi) const {
    Event e;
    e.moment = moment;
    e.kind = kind;
    const ColliderRecord& a = colliders[lo];
    const ColliderRecord& b = colliders[hi];
    e.serialLo = a.serial;
    e.serialHi = b.serial;
    e.colliderLo = a.id;
    e.colliderHi = b.id;
    e.bodyLo = a.body >= 0 ? bodies[a.body].id : ObjectId{};
    e.bodyHi = b.body >= 0 ? bodies[b.body].id : ObjectId{};
    e.velocityLo = VelocityOf(a);
    e.velocityHi = VelocityOf(b);
    return e;
  }

  glm::vec3 VelocityOf(const ColliderRecord& rec) const {
    if (rec.body < 0) return glm::vec3(0.0f);
    const BodyRecord& body = bodies[rec.body];
    // A kinematic body's velocity is the one Bullet worked out for its move during the step.
    return body.kinematic ? ToGlm(body.body->getLinearVelocity()) : body.preStepVelocity;
  }

  static bool DestroyQueued(const Collider& c) {
    if (c.IsDestroyQueued() || c.gameObject().IsDestroyQueued()) return true;
    const Rigidbody* rb = PhysicsWorld::BodyFor(c.transform());
    return rb && (rb->IsDestroyQueued() || rb->gameObject().IsDestroyQueued());
  }

  // The one collider behind every contact point of a Bullet object, or -1 when the points can
  // belong to different colliders (a body whose shape is a compound of several).
  int32_t SoleColliderOf(const btCollisionObject* object) const {
    const int32_t idx = object->getUserIndex();
    if (object->getUserIndex2() == kTagCollider) return idx;
    const BodyRecord& rec = bodies[idx];
    return rec.direct && !rec.solids.empty() ? rec.solids[0] : -1;
  }

  // One collider pair in contact this step (lo has the lower serial): a tracked pair is seen again
  // (a trigger stays), a new one enters once its shapes touch; `points` adds a collision's points.
  template <class Points>
  void TakePair(int32_t lo, int32_t hi, float minDistance, Points&& points) {
    const ColliderRecord& a = colliders[lo];
    const ColliderRecord& b = colliders[hi];
    if (!Touches(a, b)) return;
    const PairKind kind = a.isTrigger || b.isTrigger ? PairKind::Trigger : PairKind::Collision;
    auto it = tracked.find(PairKey(a.serial, b.serial));
    if (it != tracked.end() && it->second.kind == kind) {
      if (it->second.seenStep != stepIndex) ++seenThisStep;
      it->second.seenStep = stepIndex;
      if (kind == PairKind::Trigger) events.push_back(MakeEvent(Moment::Stay, kind, lo, hi));
    } else if (minDistance <= 0.0f) {
      // A pair that changed kind (a collider turned trigger) leaves as the old kind first;
      // that exit comes from the unseen-pair pass.
      Event e = MakeEvent(Moment::Enter, kind, lo, hi);
      if (kind == PairKind::Collision) {
        e.pointsBegin = static_cast<uint32_t>(eventPoints.size());
        points();
        e.pointsEnd = static_cast<uint32_t>(eventPoints.size());
      }
      events.push_back(e);
    }
  }

  void CollectContacts() {
    samples.clear();
    events.clear();
    eventPoints.clear();
    seenThisStep = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int n = m->getNumContacts();
      if (n == 0) continue;
      int32_t a = SoleColliderOf(m->getBody0());
      int32_t b = SoleColliderOf(m->getBody1());
      if (a >= 0 && b >= 0) {
        // One collider on each side: every point of the manifold is this pair's, in order.
        if (a == b) continue;
        const bool swapped = colliders[a].serial > colliders[b].serial;
        if (swapped) std::swap(a, b);
        float minDistance = m->getContactPoint(0).getDistance();
        for (int k = 1; k < n; ++k) minDistance = std::min(minDistance, m->getContactPoint(k).getDistance());
        TakePair(a, b, minDistance, [&] {
          for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from b towards a
            const glm::vec3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            eventPoints.push_back({point, swapped ? -normal : normal, pt.getDistance()});
          }
        });
        continue;
      }
      for (int k = 0; k < n; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        a = ColliderOf(m->getBody0(), pt.m_index0);
        b = ColliderOf(m->getBody1(), pt.m_index1);
        if (a < 0 || b < 0 || a == b) continue;
        glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from b towards a
        if (colliders[a].serial > colliders[b].serial) {
          std::swap(a, b);
          normal = -normal;
        }
        const glm::vec3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
        samples.push_back({a, b, static_cast<uint32_t>(samples.size()), pt.getDistance(), point, normal});
      }
    }
    // Points of compound bodies, grouped by collider pair (a pair's manifolds may be several).
    std::sort(samples.begin(), samples.end(), [&](const Sample& x, const Sample& y) {
      const uint64_t kx = PairKey(colliders[x.lo].serial, colliders[x.hi].serial);
      const uint64_t ky = PairKey(colliders[y.lo].serial, colliders[y.hi].serial);
      return kx != ky ? kx < ky : x.order < y.order;
    });
    for (size_t i = 0; i < samples.size();) {
      size_t j = i;
      float minDistance = samples[i].distance;
      while (j < samples.size() && samples[j].lo == samples[i].lo && samples[j].hi == samples[i].hi) {
        minDistance = std::min(minDistance, samples[j].distance);
        ++j;
      }
      TakePair(samples[i].lo, samples[i].hi, minDistance, [&] {
        for (size_t s = i; s < j; ++s) eventPoints.push_back({samples[s].point, samples[s].normalToLo, samples[s].distance});
      });
      i = j;
    }

    // Tracked pairs this step did not hold have ended.
    scratchKeys.clear();
    if (seenThisStep != tracked.size()) {
      for (const auto& [key, pair] : tracked) {
        if (pair.seenStep != stepIndex) scratchKeys.push_back(key);
      }
    }
    std::sort(scratchKeys.begin(), scratchKeys.end());
    for (uint64_t key : scratchKeys) {
      const TrackedPair& pair = tracked[key];
      events.push_back(MakeEvent(Moment::Exit, pair.kind, pair.lo, pair.hi));
    }
    // Exits first (a ball passing from one trigger into the next leaves, then enters), then
    // enters, then stays; within each, by pair.
    for (size_t i = 0; i < events.size(); ++i) events[i].order = static_cast<uint32_t>(i);
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
      if (x.moment != y.moment) return x.moment < y.moment;
      const uint64_t kx = PairKey(x.serialLo, x.serialHi), ky = PairKey(y.serialLo, y.serialHi);
      return kx != ky ? kx < ky : x.order < y.order;
    });
  }

  bool StillRegistered(ObjectId id, uint32_t serial) const {
    const Collider* c = ResolveCollider(id);
    return c && c->_record >= 0 && colliders[c->_record].serial == serial;
  }

  void DeliverEvents() {
    // Delivery may register colliders, unregister them (with their own exits) or run queries; the
    // buffer is walked by index and each event is checked against the state at its turn.
    for (size_t i = 0; i < events.size(); ++i) {
      Event e = events[i];
      const uint64_t key = PairKey(e.serialLo, e.serialHi);
      auto it = tracked.find(key);
      switch (e.moment) {
        case Moment::Exit:
          if (it == tracked.end() || it->second.kind != e.kind) continue;
          --colliders[it->second.lo].contacts;
          --colliders[it->second.hi].contacts;
          e.loHeard = it->second.loHeard;
          e.hiHeard = it->second.hiHeard;
          tracked.erase(it);
          if (e.kind == PairKind::Collision) continue;  // collisions report only their start
          break;
        case Moment::Enter: {
          if (it != tracked.end()) continue;
          if (!StillRegistered(e.colliderLo, e.serialLo) || !StillRegistered(e.colliderHi, e.serialHi)) continue;
          const Collider* lo = ResolveCollider(e.colliderLo);
          const Collider* hi = ResolveCollider(e.colliderHi);
          if (DestroyQueued(*lo) || DestroyQueued(*hi)) continue;
          const int32_t loIdx = lo->_record, hiIdx = hi->_record;
          tracked[key] = TrackedPair{e.kind, loIdx, hiIdx, stepIndex};
          ++colliders[loIdx].contacts;
          ++colliders[hiIdx].contacts;
          break;
        }
        case Moment::Stay:
          if (it == tracked.end() || it->second.kind != e.kind) continue;
          break;
      }
      Deliver(e);
    }
    events.clear();
  }

  // ---------------------------------------------------------------------------------------------
  // Delivery

  // An enter or a stay stops as soon as a callback ends the contact (the exits went out then).
  TrackedPair* Live(const Event& e) {
    auto it = tracked.find(PairKey(e.serialLo, e.serialHi));
    return it != tracked.end() && it->second.kind == e.kind ? &it->second : nullptr;
  }

  void Deliver(const Event& e) {
    if (e.moment == Moment::Exit) {
      if (e.loHeard) DeliverSide(e, true);
      if (e.hiHeard) DeliverSide(e, false);
      return;
    }
    for (bool lo : {true, false}) {
      TrackedPair* pair = Live(e);
      if (!pair) return;
      if (e.moment == Moment::Enter) (lo ? pair->loHeard : pair->hiHeard) = true;
      if (e.moment == Moment::Stay && !(lo ? pair->loHeard : pair->hiHeard)) continue;
      DeliverSide(e, lo);
    }
  }

  // Calls the moment on every enabled behaviour of the side's collider object and of its body's
  // object (when that is another object), naming the other side's collider.
  void DeliverSide(const Event& e, bool lo) {
    const ObjectId self = lo ? e.colliderLo : e.colliderHi;
    const ObjectId other = lo ? e.colliderHi : e.colliderLo;
    const ObjectId selfBody = lo ? e.bodyLo : e.bodyHi;
    const ObjectId otherBody = lo ? e.bodyHi : e.bodyLo;
    const Collider* selfCollider = ResolveCollider(self);
    const Collider* otherCollider = ResolveCollider(other);
    if (!selfCollider || !otherCollider) return;

    if (static_cast<int>(collisionScratch.size()) <= deliveryDepth) collisionScratch.resize(deliveryDepth + 1);
    Collision& collision = collisionScratch[deliveryDepth];
    collision.contacts.clear();
    collision.relativeVelocity = glm::vec3(0.0f);
    collision.collider = {};
    collision.rigidbody = {};
    collision.gameObject = {};
    collision.transform = {};
    if (e.kind == PairKind::Collision) {
      const Rigidbody* otherRb = ResolveBody(otherBody);
      collision.collider = Handle<Collider>(otherCollider);
      collision.rigidbody = Handle<Rigidbody>(otherRb);
      collision.gameObject = Handle<GameObject>(&otherCollider->gameObject());
      collision.transform = Handle<Transform>(otherRb ? &otherRb->transform() : &otherCollider->transform());
      const float sign = lo ? 1.0f : -1.0f;  // stored normals point towards the lower serial
      for (uint32_t p = e.pointsBegin; p < e.pointsEnd; ++p) {
        ContactPoint cp = eventPoints[p];
        cp.normal *= sign;
        collision.contacts.push_back(cp);
      }
      collision.relativeVelocity = lo ? e.velocityHi - e.velocityLo : e.velocityLo - e.velocityHi;
    }

    ObjectId targets[2] = {selfCollider->gameObject().Id(), {}};
    if (const Rigidbody* rb = ResolveBody(selfBody); rb && rb->gameObject().Id() != targets[0]) {
      targets[1] = rb->gameObject().Id();
    }

    if (static_cast<int>(targetScratch.size()) <= deliveryDepth) targetScratch.emplace_back();
    std::vector<ObjectId>& behaviours = targetScratch[deliveryDepth];
    ++deliveryDepth;
    for (ObjectId target : targets) {
      auto* go = static_cast<GameObject*>(world.Resolve(target));
      if (!go || go->IsDestroyQueued()) continue;
      behaviours.clear();
      for (const auto& comp : go->components()) {
        if (AsBehaviour(comp)) behaviours.push_back(comp->Id());
      }
      for (ObjectId id : behaviours) {
        auto* b = static_cast<Behaviour*>(world.Resolve(id));
        if (!b || !b->isActiveAndEnabled() || b->IsDestroyQueued() || b->gameObject().IsDestroyQueued()) continue;
        // A moment before this one may have destroyed the other side or ended the contact.
        Collider* otherNow = ResolveCollider(other);
        if (!otherNow || (e.moment != Moment::Exit && !Live(e))) break;
        Call(*b, e, *otherNow, collision);
      }
    }
    --deliveryDepth;
  }

  void Call(Behaviour& b, const Event& e, Collider& other, const Collision& collision) {
    const char* moment = "OnTriggerEntered";
    try {
      if (e.kind == PairKind::Collision) {
        moment = "OnCollisionEntered";
        b.OnCollisionEntered(collision);
      } else if (e.moment == Moment::Enter) {
        b.OnTriggerEntered(other);
      } else if (e.moment == Moment::Stay) {
        moment = "OnTriggerStayed";
        b.OnTriggerStayed(other);
      } else {
        moment = "OnTriggerExited";
        b.OnTriggerExited(other);
      }
    } catch (const std::exception& ex) {
      world.log().Error("Exception in " + World::TypeNameOf(typeid(b)) + "." + moment + " on '" + b.name() +
                        "': " + ex.what());
    } catch (...) {
      world.log().Error("Unknown exception in " + World::TypeNameOf(typeid(b)) + "." + moment + " on '" + b.name() +
                        "'");
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Queries

  // The collider records behind a broadphase proxy: one collider, or a body's solids.
  template <class Fn>
  void ForEachColliderOf(const btCollisionObject* object, Fn&& fn) const {
    const int32_t idx = object->getUserIndex();
    if (object->getUserIndex2() == kTagCollider) {
      fn(idx, object->getWorldTransform());
      return;
    }
    const BodyRecord& rec = bodies[idx];
    const btTransform& bodyPose = object->getWorldTransform();
    for (int32_t c : rec.solids) fn(c, bodyPose * colliders[c].pose);
  }

  // The layer is read live: a query sees a layer changed this frame (the record has it from the
  // last step).
  bool Passes(const ColliderRecord& rec, LayerMask mask, bool hitTriggers) const {
    if (!hitTriggers && rec.isTrigger) return false;
    const Collider* c = ResolveCollider(rec.id);
    return c && mask.Contains(c->gameObject().layer());
  }

  void CastRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, LayerMask mask, bool hitTriggers,
               bool all, std::vector<Found>& out) {
    struct Caster final : btBroadphaseRayCallback {
      const Impl* impl;
      glm::vec3 origin, dir;
      float maxDistance;
      LayerMask mask;
      bool hitTriggers, all;
      std::vector<Found>* out;
      bool process(const btBroadphaseProxy* proxy) override {
        impl->ForEachColliderOf(
            static_cast<const btCollisionObject*>(proxy->m_clientObject), [&](int32_t c, const btTransform& pose) {
              const ColliderRecord& rec = impl->colliders[c];
              if (!impl->Passes(rec, mask, hitTriggers)) return;
              float t;
              glm::vec3 n;
              const float limit = all || out->empty() ? maxDistance : (*out)[0].distance;
              const bool hit = rec.shape == ColliderShape::Sphere
                                   ? RayIntersectsSphere(origin, dir, limit, ToGlm(pose.getOrigin()), rec.radius, t, n)
                                   : RayIntersectsBox(origin, dir, limit, BoxFrom(pose, rec.halfExtents), t, n);
              if (!hit) return;
              if (all || out->empty()) {
                out->push_back({c, t, n});
              } else if (t < (*out)[0].distance ||
                         (t == (*out)[0].distance && rec.serial < impl->colliders[(*out)[0].collider].serial)) {
                (*out)[0] = {c, t, n};
              }
            });
        return true;
      }
    } caster;
    caster.impl = this;
    caster.origin = origin;
    caster.dir = dir;
    caster.maxDistance = maxDistance;
    caster.mask = mask;
    caster.hitTriggers = hitTriggers;
    caster.all = all;
    caster.out = &out;
    // The broadphase ray runs a little longer: its box tests are strict, and a surface exactly at
    // maxDistance must still reach the exact test.
    const float reach = maxDistance + 0.01f + maxDistance * 1e-4f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    for (int i = 0; i < 3; ++i) {
      caster.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      caster.m_signs[i] = caster.m_rayDirectionInverse[i] < 0.0f;
    }
    caster.m_lambda_max = reach;
    broadphase.rayTest(from, to, caster);
    if (all) {
      std::sort(out.begin(), out.end(), [&](const Found& x, const Found& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return colliders[x.collider].serial < colliders[y.collider].serial;
      });
    }
  }

  RaycastHit MakeHit(const glm::vec3& origin, const glm::vec3& dir, const Found& f) const {
    const ColliderRecord& rec = colliders[f.collider];
    const Collider* c = ResolveCollider(rec.id);
    const Rigidbody* rb = rec.body >= 0 ? ResolveBody(bodies[rec.body].id) : nullptr;
    RaycastHit hit;
    hit.point = origin + dir * f.distance;
    hit.normal = f.normal;
    hit.distance = f.distance;
    hit.collider = Handle<Collider>(c);
    hit.rigidbody = Handle<Rigidbody>(rb);
    hit.transform = Handle<Transform>(rb ? &rb->transform() : c ? &c->transform() : nullptr);
    return hit;
  }

  // Colliders overlapping a box or a sphere, by serial.
  void Overlap(const OrientedBox* box, const glm::vec3& sphereCenter, float sphereRadius, LayerMask mask,
               bool hitTriggers, std::vector<Collider*>& results) {
    struct Gatherer final : btBroadphaseAabbCallback {
      const Impl* impl;
      const OrientedBox* box;
      glm::vec3 center;
      float radius;
      LayerMask mask;
      bool hitTriggers;
      std::vector<int32_t>* found;
      bool process(const btBroadphaseProxy* proxy) override {
        impl->ForEachColliderOf(
            static_cast<const btCollisionObject*>(proxy->m_clientObject), [&](int32_t c, const btTransform& pose) {
              const ColliderRecord& rec = impl->colliders[c];
              if (!impl->Passes(rec, mask, hitTriggers)) return;
              bool hit;
              if (rec.shape == ColliderShape::Sphere) {
                const glm::vec3 sc = ToGlm(pose.getOrigin());
                hit = box ? BoxOverlapsSphere(*box, sc, rec.radius) : SpheresOverlap(center, radius, sc, rec.radius);
              } else {
                const OrientedBox other = BoxFrom(pose, rec.halfExtents);
                hit = box ? BoxesOverlap(*box, other) : BoxOverlapsSphere(other, center, radius);
              }
              if (hit) found->push_back(c);
            });
        return true;
      }
    } gatherer;
    gatherer.impl = this;
    gatherer.box = box;
    gatherer.center = sphereCenter;
    gatherer.radius = sphereRadius;
    gatherer.mask = mask;
    gatherer.hitTriggers = hitTriggers;
    queryColliders.clear();
    gatherer.found = &queryColliders;
    glm::vec3 extents;
    glm::vec3 center;
    if (box) {
      center = box->center;
      extents = glm::vec3(0.0f);
      for (int axis = 0; axis < 3; ++axis) extents += glm::abs(box->axes[axis]) * box->halfExtents[axis];
    } else {
      center = sphereCenter;
      extents = glm::vec3(sphereRadius);
    }
    broadphase.aabbTest(ToBt(center - extents), ToBt(center + extents), gatherer);
    std::sort(queryColliders.begin(), queryColliders.end(),
              [&](int32_t x, int32_t y) { return colliders[x].serial < colliders[y].serial; });
    for (int32_t c : queryColliders) {
      if (Collider* collider = ResolveCollider(colliders[c].id)) results.push_back(collider);
    }
  }
};

// -------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _impl((BulletBlockCache::Install(), std::make_unique<Impl>(world))) {
  world.AddStageCallback(FrameStage::Physics, [this] { Simulate(); });
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(_impl->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  // Bodies that ignore gravity carry a flag, so the world's setter leaves them at zero.
  _impl->dynamics.setGravity(ToBt(gravity));
}

Rigidbody* PhysicsWorld::BodyFor(const Transform& transform) {
  for (const Transform* t = &transform; t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp); rb && rb->_record >= 0) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Register(Collider& collider) { _impl->RegisterCollider(collider); }
void PhysicsWorld::Unregister(Collider& collider) { _impl->UnregisterCollider(collider); }
void PhysicsWorld::Register(Rigidbody& body) { _impl->RegisterBody(body); }
void PhysicsWorld::Unregister(Rigidbody& body) { _impl->UnregisterBody(body); }

void PhysicsWorld::SyncTransforms() { _impl->Sync(true); }
void PhysicsWorld::SyncForQuery() {
  if (_autoSyncTransforms) _impl->Sync(false);
}
void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider._record >= 0) _impl->MarkPending(collider._record);
}
void PhysicsWorld::Simulate() { _impl->Simulate(); }
void PhysicsWorld::BodyMoveQueued() { _impl->querySynced = false; }

size_t PhysicsWorld::ColliderCount() const { return _impl->liveColliders; }
size_t PhysicsWorld::BodyCount() const { return _impl->liveBodies; }
size_t PhysicsWorld::ContactCount() const { return _impl->tracked.size(); }

bool PhysicsWorld::UsesTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
  SyncForQuery();
  const glm::vec3 dir = direction / length;
  std::vector<Impl::Found>& found = _impl->queryFound;
  found.clear();
  _impl->CastRay(origin, dir, std::min(maxDistance, MaxRayLength), layerMask, UsesTriggers(triggers), false, found);
  if (found.empty()) return std::nullopt;
  return _impl->MakeHit(origin, dir, found[0]);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  RaycastAllNonAlloc(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

size_t PhysicsWorld::RaycastAllNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                                        std::vector<RaycastHit>& results, float maxDistance, LayerMask layerMask,
                                        QueryTriggerInteraction triggers) {
  results.clear();
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return 0;
  SyncForQuery();
  const glm::vec3 dir = direction / length;
  std::vector<Impl::Found>& found = _impl->queryFound;
  found.clear();
  _impl->CastRay(origin, dir, std::min(maxDistance, MaxRayLength), layerMask, UsesTriggers(triggers), true, found);
  results.reserve(found.size());
  for (const auto& f : found) results.push_back(_impl->MakeHit(origin, dir, f));
  return results.size();
}

size_t PhysicsWorld::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                        std::vector<Collider*>& results, const glm::quat& rotation, LayerMask layerMask,
                                        QueryTriggerInteraction triggers) {
  results.clear();
  SyncForQuery();
  OrientedBox box;
  box.center = center;
  box.axes = glm::mat3_cast(glm::normalize(rotation));
  box.halfExtents = glm::abs(halfExtents);
  _impl->Overlap(&box, center, 0.0f, layerMask, UsesTriggers(triggers), results);
  return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<Collider*> results;
  OverlapBoxNonAlloc(center, halfExtents, results, rotation, layerMask, triggers);
  return results;
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*>& results = _checkScratch;
  return OverlapBoxNonAlloc(center, halfExtents, results, rotation, layerMask, triggers) > 0;
}

size_t PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  results.clear();
  SyncForQuery();
  _impl->Overlap(nullptr, center, std::abs(radius), layerMask, UsesTriggers(triggers), results);
  return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> results;
  OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
  return results;
}

}  // namespace Engine
