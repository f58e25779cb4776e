// Keeps the ops library non-empty until its first source lands.
namespace Zephlark::Game {}
