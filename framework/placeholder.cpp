// Keeps the framework library non-empty until its first module lands.
namespace Zephlark::Orlimo {}
