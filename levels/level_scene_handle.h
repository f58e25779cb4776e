#pragma once
// The run-time form of a scene level: the scene's path and the world's load operation for it.
// The world builds a loaded scene on a later frame, so right after the request the handle is
// valid but has no scene yet; once the load happened it names the scene until that is unloaded.

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace Zephlark::Orlimo {

class LevelSceneHandle {
 public:
  LevelSceneHandle() = default;
  LevelSceneHandle(std::string path, std::shared_ptr<Engine::SceneOperation> load)
      : _path(std::move(path)), _load(std::move(load)) {}

  const std::string& path() const { return _path; }
  // The loaded scene; nullptr while its load is pending, or when it could not be loaded.
  Engine::Scene* scene() const { return _load ? _load->scene : nullptr; }
  // Whether the load is still pending.
  bool IsPending() const { return _load && !_load->isDone; }
  // The load is pending, or it made a scene that is still loaded. An invalid handle is the
  // default one, a scene the world does not know, or a scene that has been unloaded.
  bool IsValid() const { return IsPending() || (scene() && scene()->isLoaded()); }
  const std::shared_ptr<Engine::SceneOperation>& operation() const { return _load; }

 private:
  std::string _path;
  std::shared_ptr<Engine::SceneOperation> _load;
};

}  // namespace Zephlark::Orlimo
