#pragma once
// Scenes: named sets of root objects, built from registered builders. Loading (single or additive)
// and unloading finish on a later frame; the world keeps every scene it made until it ends, so a
// Scene* stays readable (isLoaded() tells whether it still holds objects).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return _name; }
  // Position in the world's list of registered scenes; -1 for the scene of kept objects.
  int buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }
  // Unique per load, so two loads of one scene differ.
  int handle() const { return _handle; }
  size_t rootCount() const { return _roots.size(); }
  const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }

 private:
  friend class World;
  std::string _name;
  int _buildIndex = -1;
  int _handle = 0;
  bool _loaded = false;
  std::vector<GameObject*> _roots;
};

// What LoadScene and UnloadScene return; isDone turns true on the frame the work happens.
struct SceneOperation {
  bool isDone = false;
  Scene* scene = nullptr;
  // Called once when done (after the scene-loaded callbacks).
  std::function<void(SceneOperation&)> completed;
};

using SceneBuilder = std::function<void(World&, Scene&)>;

}  // namespace Engine
