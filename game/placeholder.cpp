// Keeps the game library non-empty until its first source lands.
namespace Zephlark::Game {}
