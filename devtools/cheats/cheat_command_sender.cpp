/*
 * Emits the typed line as a CommandEvent, cut into words, when the send button is pressed. The
 * button's listener holds a handle and resolves it at each press, doing nothing when it comes back
 * empty.
 */
#include "devtools/cheats/cheat_command_sender.h"

#include "framework/events/devtools_events.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game::Cheats {

void CheatCommandSender::OnCreated() {
  Engine::Button* button = sendCommandButton.Get();
  if (!button) return;
  Engine::Handle<CheatCommandSender> self(this);
  _sendListener = button->onClick.AddListener([self] {
    if (CheatCommandSender* sender = self.Get()) sender->SendCommand();
  });
}

void CheatCommandSender::OnDestroyed() {
  if (Engine::Button* button = sendCommandButton.Get()) button->onClick.RemoveListener(_sendListener);
  _sendListener = 0;
}

void CheatCommandSender::SendCommand() {
  const Engine::InputField* input = commandInput.Get();
  // A missing input field counts as an empty line, which still emits one empty word.
  Orlimo::EventBus<Orlimo::CommandEvent>::Emit(this, Orlimo::CommandEvent(SplitAtBlanks(input ? input->text() : "")));
}

std::vector<std::string> CheatCommandSender::SplitAtBlanks(std::string_view line) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    // For "a  b", start goes 0, 2, 3. A trailing blank leaves start at the line's length, which
    // substr accepts, giving a last empty word.
    const size_t blank = line.find(' ', start);
    words.emplace_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

}  // namespace Zephlark::Game::Cheats
