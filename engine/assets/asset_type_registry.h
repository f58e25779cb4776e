#pragma once
// Maps the "type" field of an asset file to the C++ class that reads it. Owned by the asset
// database (no global), so each test starts from an empty registry.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

class AssetTypeRegistry {
 public:
  using Factory = std::unique_ptr<Asset> (*)();

  // Registers T under T::TypeName. Registering the same class again does nothing; another class
  // under a name already taken is a programming error (std::logic_error), typically a class that
  // forgot to declare its own TypeName and inherited its base's.
  template <class T>
  void Register() {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive from Engine::Asset");
    Register(T::TypeName, std::type_index(typeid(T)),
             []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
  }
  void Register(std::string_view typeName, std::type_index cls, Factory factory);

  bool Contains(std::string_view typeName) const;
  // A new, unread asset of the type; nullptr when the name is not registered.
  std::unique_ptr<Asset> Create(std::string_view typeName) const;
  // Every registered name, sorted (for messages).
  std::vector<std::string> TypeNames() const;
  void Clear() { _types.clear(); }

 private:
  struct Entry {
    std::type_index cls;
    Factory factory;
  };
  std::map<std::string, Entry, std::less<>> _types;
};

}  // namespace Engine
