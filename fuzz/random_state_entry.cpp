// Arbitrary text as the stored random state. Either it is refused, or it is a state the generator
// takes, whose text form reads back as the same state.

#include <string_view>

#include "engine/core/random.h"
#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

int RandomStateEntry(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Engine::RandomState> state = Engine::RandomState::FromJson(text);
  if (!state) return 0;
  Engine::Random random;
  Require(random.SetState(*state), "a state read from text is one the generator takes");
  Require(random.GetState() == *state, "the generator holds the state it was given");
  const std::optional<Engine::RandomState> again = Engine::RandomState::FromJson(state->ToJson());
  Require(again && *again == *state, "the state's text reads back as the same state");
  random.NextUInt();
  Require(!(random.GetState() == Engine::RandomState{}), "the generator never reaches the all-zero state");
  return 0;
}

}  // namespace Zephlark::Fuzz
