// Keeps the economy library non-empty until its first source lands.
namespace Zephlark::Game {}
