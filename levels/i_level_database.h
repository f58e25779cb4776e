#pragma once
// The ordered list of the game's levels, as the rest of the game sees it. A level's position in
// it is its level index.

#include "levels/i_level.h"

namespace Zephlark::Orlimo {

class ILevelDatabase {
 public:
  virtual ~ILevelDatabase() = default;

  // How many levels the database holds.
  virtual int LevelCount() const = 0;
  // The level at `index`; an index outside 0 to LevelCount() - 1 is the caller's fault (the
  // loader corrects its indices before it reads).
  virtual ILevel& Item(int index) = 0;
  const ILevel& Item(int index) const { return const_cast<ILevelDatabase*>(this)->Item(index); }

 protected:
  ILevelDatabase() = default;
};

}  // namespace Zephlark::Orlimo
