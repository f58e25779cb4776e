#pragma once
// A module: a configuration asset listed in the module registry and bootstrapped once, before the
// first scene loads. Concrete modules override Init (first pass) and InitSecondPass (second pass,
// when every module has had its Init); only SingletonModule<T> overrides Bootstrap.

#include <memory>

#include "framework/core/configuration_asset.h"

namespace Zephlark::Orlimo {

class Module : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "Module";

  Module() = default;
  ~Module() override = default;

  // First pass of the bootstrap; calls Init.
  virtual void Bootstrap() { Init(); }
  // Second pass of the bootstrap; calls InitSecondPass.
  virtual void BootstrapSecondPass() { InitSecondPass(); }
  virtual void Init() {}
  virtual void InitSecondPass() {}

  // Expires when this module is destroyed, so whoever stored it can tell it is gone.
  std::weak_ptr<const void> LifetimeToken() const { return _lifetime; }

 private:
  std::shared_ptr<const char> _lifetime = std::make_shared<const char>('\0');
};

}  // namespace Zephlark::Orlimo
