/*
 * Turns the text of an input field into a resource payment. A press of the earn button reaches
 * OnEarnButtonClicked through a listener bound at creation and removed at destruction; the click
 * parses the field and emits one ResourceChangeEvent. A missing field or a bad number is thrown as
 * an exception and ends as an error line in the same click handler.
 */
#include "devtools/cheats/earn_coin_cheat.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Game::Cheats {

void EarnCoinCheat::OnCreated() {
  Engine::Button* button = earnButton.Get();
  if (!button) return;
  // The listener holds a handle, so a click that comes after the component is gone does nothing.
  Engine::Handle<EarnCoinCheat> self(this);
  _earnListener = button->onClick.AddListener([self] {
    if (EarnCoinCheat* cheat = self.Get()) cheat->OnEarnButtonClicked();
  });
}

void EarnCoinCheat::OnDestroyed() {
  if (Engine::Button* button = earnButton.Get()) button->onClick.RemoveListener(_earnListener);
  _earnListener = 0;
}

void EarnCoinCheat::OnEarnButtonClicked() {
  try {
    const Engine::InputField* input = earningInput.Get();
    if (!input) throw std::invalid_argument("EarnCoinCheat: no earning input is set on '" + name() + "'");
    const int amount = ParseWholeNumber(input->text());
    Orlimo::EventBus<Orlimo::ResourceChangeEvent>::Emit(this,
                                                        Orlimo::ResourceChangeEvent(resourceName, static_cast<float>(amount)));
  } catch (const std::exception& e) {
    Orlimo::DebugLogger::Error(std::string("EarnCoinCheat: ") + e.what());
  }
}

int EarnCoinCheat::ParseWholeNumber(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string_view digits = text;
  // from_chars takes a leading minus but no plus, so "+250" has to lose its plus here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    throw std::out_of_range("'" + std::string(text) + "' is too large for a whole number of money");
  }
  // Rejects empty text, leftovers as in "12a", and "+-5", which would read as -5 once its plus is
  // gone.
  if (digits.empty() || ec != std::errc() || ptr != end || (digits.front() == '-' && text.front() == '+')) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
  }
  return value;
}

}  // namespace Zephlark::Game::Cheats
