#pragma once
// Whether the application has begun to quit. The app says so before it ends the world, so that
// components reaching for a singleton while they are torn down get nothing instead of creating
// a fresh instance on the way out. Set once and never cleared (ResetStaticState clears it for tests).

namespace Zephlark::Orlimo {

class ApplicationLifetime {
 public:
  static void NotifyQuitting();
  static bool IsQuitting();
};

}  // namespace Zephlark::Orlimo
