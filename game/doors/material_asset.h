#pragma once
// A material authored as content: its "_BaseColor" and, optionally, its "_BaseMap" texture offset.
// Renderers given it share one Engine::Material, so recolouring a door swaps the shared material
// instead of copying one per renderer.

#include <memory>

#include "engine/standins/material.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Game {

class MaterialAsset : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "Material";
  static constexpr const char* MenuName = "Material";
  static constexpr const char* DefaultFileName = "Material";

  // Named after the asset; shared by every renderer that takes it.
  const std::shared_ptr<Engine::Material>& material() const { return _material; }

  // "baseColor" (required colour), "baseMapOffset" ([x, y], optional).
  void Read(Engine::AssetReader& reader) override;

 private:
  std::shared_ptr<Engine::Material> _material;
};

}  // namespace Zephlark::Game
