#pragma once
// A module of which the registry may hold several; it registers nothing and keeps only its
// formatted type name. Nothing in the game derives from it yet.

#include <string>

#include "framework/core/module.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

template <class T>
class MultiInstanceModule : public Module {
 public:
  static const std::string& FormattedTypeName() { return Orlimo::FormattedTypeName<T>(); }
};

}  // namespace Zephlark::Orlimo
