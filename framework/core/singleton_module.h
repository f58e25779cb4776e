#pragma once
// A module of which the registry holds exactly one; once bootstrapped it is reachable from
// anywhere through SingletonModule<T>::Instance(). T is the concrete module class itself:
//
//   class GridSettings : public SingletonModule<GridSettings> { ... };
//   float size = GridSettings::Instance().nodeSize;
//
// The stored instance is keyed to the module's lifetime (a destroyed module reads as absent) and
// is cleared by ResetStaticState().

#include <memory>
#include <string>

#include "framework/core/module.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

template <class T>
class SingletonModule : public Module {
 public:
  // The formatted type name of T.
  static const std::string& FormattedTypeName() { return Messages().formattedTypeName; }
  static const std::string& NoInstanceExceptionMessage() { return Messages().noInstance; }
  static const std::string& MultipleInstanceExceptionMessage() { return Messages().multipleInstances; }

  // The registered instance; raises OrlimoCommonException with NoInstanceExceptionMessage when
  // none is registered or it has been destroyed.
  static T& Instance() {
    if (T* instance = TryGetInstance()) return *instance;
    throw OrlimoCommonException(NoInstanceExceptionMessage());
  }
  // The registered instance, or nullptr.
  static T* TryGetInstance() {
    const Slot& slot = Stored();
    return slot.instance && !slot.alive.expired() ? slot.instance : nullptr;
  }

  // Registers this module as the instance of T, then runs Init. A live instance already stored
  // (a second entry of the class, or the same asset listed twice) raises OrlimoCommonException
  // with MultipleInstanceExceptionMessage and leaves the first registered.
  void Bootstrap() override {
    if (TryGetInstance()) throw OrlimoCommonException(MultipleInstanceExceptionMessage());
    Slot& slot = Stored();
    slot.instance = static_cast<T*>(this);
    slot.alive = LifetimeToken();
    Init();
  }

 private:
  struct Texts {
    std::string formattedTypeName;
    std::string noInstance;
    std::string multipleInstances;
  };
  struct Slot {
    T* instance = nullptr;
    std::weak_ptr<const void> alive;
  };

  // Built once, the first time the type is used.
  static const Texts& Messages() {
    static const Texts texts = [] {
      std::string name = Orlimo::FormattedTypeName<T>();
      return Texts{name,
                   "No instances of " + name +
                       " is registered! Make sure you have an instance registered on the ModuleRegistry.",
                   "An instance of " + name +
                       " was already registered! Make sure you have only one of it registered on the ModuleRegistry."};
    }();
    return texts;
  }
  static Slot& Stored() {
    static Slot slot = (RegisterStaticReset(&ResetStored), Slot{});
    return slot;
  }
  static void ResetStored() { Stored() = Slot{}; }
};

}  // namespace Zephlark::Orlimo
