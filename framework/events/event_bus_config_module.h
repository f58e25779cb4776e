#pragma once
// The event bus's logging switches. The bus needs this module registered to work at all.

#include "engine/assets/asset_reader.h"
#include "framework/core/singleton_module.h"

namespace Zephlark::Orlimo {

class EventBusConfigModule : public SingletonModule<EventBusConfigModule> {
 public:
  static constexpr const char* TypeName = "EventBusConfigModule";
  static constexpr const char* MenuName = "Zeph Lark/EventBusConfigModule";
  static constexpr const char* DefaultFileName = "EventBusConfigModule";

  // Tunable in the asset; read through the properties below.
  bool logEmit = true;             // log every emission
  bool logArguments = false;       // with logEmit, add a summary of the event's values
  bool logAddListener = false;     // log every subscription
  bool logRemoveListener = false;  // log every unsubscription

  bool LogEmit() const { return logEmit; }
  bool LogArguments() const { return logArguments; }
  bool LogAddListener() const { return logAddListener; }
  bool LogRemoveListener() const { return logRemoveListener; }

  void Read(Engine::AssetReader& reader) override {
    Module::Read(reader);
    logEmit = reader.Bool("logEmit", true);
    logArguments = reader.Bool("logArguments", false);
    logAddListener = reader.Bool("logAddListener", false);
    logRemoveListener = reader.Bool("logRemoveListener", false);
  }
};

}  // namespace Zephlark::Orlimo
