#pragma once
// Equality by identity: two values are equal only when they are the same object, whatever their
// own == says; the hash is that of the object's address. Serves as both hash and equality of an
// unordered container of pointers, and as the comparer of IndexOf over a list of objects.

#include <cstddef>
#include <functional>

namespace Zephlark::Orlimo {

template <class T>
struct ReferenceEqualityComparer {
  static const ReferenceEqualityComparer Default;

  bool Equals(const T* a, const T* b) const { return a == b; }
  size_t GetHashCode(const T* a) const { return std::hash<const T*>{}(a); }

  bool operator()(const T* a, const T* b) const { return a == b; }
  bool operator()(const T& a, const T& b) const { return &a == &b; }
  size_t operator()(const T* a) const { return GetHashCode(a); }
};

template <class T>
inline const ReferenceEqualityComparer<T> ReferenceEqualityComparer<T>::Default{};

}  // namespace Zephlark::Orlimo
