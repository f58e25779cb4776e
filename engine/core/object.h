#pragma once
// The base of everything the world owns and a handle can name: game objects and components.

#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace Engine {

class World;
class Component;
class Behaviour;

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectId Id() const { return _id; }
  // True once Destroy was asked for (the object lives on until the end of the frame).
  bool IsDestroyQueued() const { return _destroyQueued; }
  // The name of the object (a component reports its game object's name).
  virtual const std::string& name() const = 0;

 private:
  friend class World;
  friend class Component;
  friend class Behaviour;
  friend Behaviour* AsBehaviour(Component* c);
  ObjectId _id;
  bool _destroyQueued = false;
  bool _isBehaviour = false;  // saves a dynamic_cast on every lifecycle walk
  // Where the world's index by type lists a component: its concrete type's list and its place
  // there (in the padding after the flags, so the index costs the objects no memory).
  uint16_t _typeList = NoTypeList;
  int32_t _typeSlot = -1;
  static constexpr uint16_t NoTypeList = 0xFFFF;
};

template <class T>
Handle<T>::Handle(const T* object) {
  if (object) _id = static_cast<const Object*>(object)->Id();
}

}  // namespace Engine
