// Keeps the levels library non-empty until its first source lands.
namespace Zephlark::Orlimo {}
