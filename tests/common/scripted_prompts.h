#pragma once
// The questions and messages put to the user, answered from a script and kept for the test to
// look at. A plain OK box answers OK by itself; any other question takes the next of `answers`
// and, once they have run out, `otherwise` (or the answer `otherwiseFor` gives its buttons).
// Passwords and the ticks of check boxes under a question come from scripts of their own.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/user_prompts.h"

namespace tr716::testing {

class ScriptedPrompts : public UserPrompts {
 public:
  ScriptedPrompts() = default;
  // Every question unscripted gets `unscripted` (OK, for tests of routines that only tell).
  explicit ScriptedPrompts(PromptAnswer unscripted) : otherwise(unscripted) {}

  PromptAnswer Ask(const Prompt& prompt) override {
    asked.push_back(prompt);
    if (onAsk) onAsk(prompt);
    if (prompt.buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    if (!answers.empty()) {
      const PromptAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    const auto given = otherwiseFor.find(prompt.buttons);
    return given != otherwiseFor.end() ? given->second : otherwise;
  }

  std::optional<std::string> AskPassword(const std::string& current) override {
    passwordAsked.push_back(current);
    if (onAskPassword) onAskPassword();
    if (passwords.empty()) return std::nullopt;
    auto p = passwords.front();
    passwords.pop_front();
    return p;
  }

  // Keeps the boxes as offered; box k is then set to `tick[k]` where that holds a value.
  PromptAnswer AskWithCheckBoxes(const Prompt& prompt, std::vector<PromptCheck>& checks) override {
    offered.push_back(checks);
    for (std::size_t k = 0; k < checks.size() && k < tick.size(); ++k)
      if (tick[k]) checks[k].checked = *tick[k];
    return Ask(prompt);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const Prompt& p : asked) t.push_back(p.text);
    return t;
  }
  // The text of the last question or message, or the empty text.
  std::string LastText() const { return asked.empty() ? std::string() : asked.back().text; }
  int Count(PromptButtons buttons) const {
    int n = 0;
    for (const Prompt& p : asked) n += p.buttons == buttons;
    return n;
  }

  std::deque<PromptAnswer> answers;
  PromptAnswer otherwise = PromptAnswer::Cancel;
  std::map<PromptButtons, PromptAnswer> otherwiseFor;
  std::vector<Prompt> asked;
  std::function<void(const Prompt&)> onAsk;  // looks around while the question is up

  std::deque<std::optional<std::string>> passwords;
  std::vector<std::string> passwordAsked;
  std::function<void()> onAskPassword;  // runs while the password question is up

  std::vector<std::optional<bool>> tick;
  std::vector<std::vector<PromptCheck>> offered;
};

}  // namespace tr716::testing
