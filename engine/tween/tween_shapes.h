#pragma once
// The shapes behind punches and jumps, as plain functions of the (eased) progress t in [0, 1].

namespace Engine {

// A punch: out in the punch direction and back, `vibrato` times, each swing smaller than the one
// before, ending exactly where it started. Swings back past the start are scaled by `elasticity`
// (0: never past the start, 1: as far back as forth). Peaks at 1 a quarter swing in.
float PunchWave(float t, int vibrato, float elasticity);

// Height of `jumps` equal hops as a fraction of the jump power: 0 at every landing, 1 at each top.
float JumpArc(float t, int jumps);

}  // namespace Engine
