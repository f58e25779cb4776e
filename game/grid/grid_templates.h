#pragma once
// The object templates of the block grid: the depth cube the pools are filled with, the two
// surface cubes (white and grey bands) and the grid itself. Cube templates take an optional
// "color" tuning field; every cube built from one tuning shares one material.

#include <memory>

#include "engine/assets/template_registry.h"
#include "engine/standins/color.h"
#include "engine/standins/material.h"

namespace Zephlark::Game {

struct GridTemplateNames {
  static constexpr const char* Cube = "GridCube";
  static constexpr const char* RoadWhite = "GridRoadWhite";
  static constexpr const char* RoadGrey = "GridRoadGrey";
  static constexpr const char* Grid = "GridManager";
  static constexpr const char* WarmUp = "GridWarmUp";
};

// Tuning of a cube template: its colour, and the material made for it when the tuning was read.
struct GridCubeTuning {
  Engine::Color color;
  std::shared_ptr<Engine::Material> material;
};

// Registers the grid's templates (cube templates build one cube with a mesh renderer, no
// per-frame work; the grid template builds an object with a GridManager; the warm-up template an
// object with a stepwise GridManager and the GridWarmUp that builds it).
void RegisterGridTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
