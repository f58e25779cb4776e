#pragma once
// Weak references to engine objects. A handle is a slot index plus a 32-bit generation; looking it
// up gives the object, or nothing once the object has been destroyed. A reused slot gets a new
// generation, so an old handle never reaches the new object. Handles are what game code keeps
// across frames; raw pointers live within one call.

#include <cstdint>
#include <functional>
#include <type_traits>

namespace Engine {

class Object;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool IsNull() const { return generation == 0; }
  bool operator==(const ObjectId&) const = default;
};

// Looks an id up in the current world (defined in world.cpp).
Object* ResolveObject(ObjectId id);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object);
  Handle(const T& object) : Handle(&object) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : _id(other.Id()) {}

  // The object, or nullptr once it has been destroyed.
  T* Get() const { return static_cast<T*>(ResolveObject(_id)); }
  // True while the object exists (it may still be queued for destruction at the end of the frame).
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  ObjectId Id() const { return _id; }
  void Reset() { _id = {}; }
  bool operator==(const Handle& other) const { return _id == other._id; }

  // A handle to the same object typed as a derived class; empty when the object is not a U.
  template <class U>
  Handle<U> As() const {
    T* object = Get();
    return Handle<U>(dynamic_cast<U*>(object));
  }

 private:
  ObjectId _id;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
  size_t operator()(const Engine::Handle<T>& h) const noexcept {
    return std::hash<uint64_t>()((uint64_t(h.Id().index) << 32) | h.Id().generation);
  }
};
