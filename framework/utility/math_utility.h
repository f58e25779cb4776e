#pragma once
// Scalar helpers that the standard library lacks in the form the game wants.

namespace Zephlark::Orlimo::MathUtility {

// (val - min) / (max - min), not clamped; equal bounds divide by zero.
inline float InverseLerpUnclamped(float min, float max, float val) { return (val - min) / (max - min); }

// 1 when f > 0, -1 when f < 0, else 0 (also for NaN).
inline int Sign(float f) { return f > 0 ? 1 : (f < 0 ? -1 : 0); }

}  // namespace Zephlark::Orlimo::MathUtility
