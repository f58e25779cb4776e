#pragma once
// Named tuning numbers that can be read and changed at run time (the developer panel serves them).

#include <string>

namespace Zephlark::Orlimo::DevModeSystem {

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // The value of a known parameter; asking for an unknown one is an error.
  virtual float GetValue(const std::string& paramName) const = 0;
  // Changes (or adds) a parameter.
  virtual void SetValue(const std::string& paramName, float value) = 0;

 protected:
  IRemoteConfig() = default;
};

}  // namespace Zephlark::Orlimo::DevModeSystem
