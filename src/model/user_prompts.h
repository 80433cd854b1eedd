#pragma once
// How the core asks the user something or tells the user something on the spot. The
// window program shows message boxes, the command-line tool prints to standard error and
// takes the non-interactive answer, tests script the answers and record what was shown.
#include <optional>
#include <string>
#include <vector>

namespace tr716 {

enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

// A check box under a question: its text and whether it is ticked.
struct PromptCheck {
  std::string text;
  bool checked = false;
};

struct Prompt {
  std::string text;  // UTF-8
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  std::string title;  // empty: the application title
};

// The answer of a question nobody can answer (no terminal, a batch, Escape on the box): OK
// for a plain message, No for Yes/No, Cancel otherwise. Never the answer that changes data.
constexpr PromptAnswer NonInteractiveAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    default: return PromptAnswer::Cancel;
  }
}

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  virtual PromptAnswer Ask(const Prompt& prompt) = 0;
  // The programming password question; nullopt when the user cancels.
  virtual std::optional<std::string> AskPassword(const std::string& current) {
    (void)current;
    return std::nullopt;
  }

  // A question with check boxes under it ("Keep a copy of the radio before writing", "Read the
  // radio back and compare"): each `checked` is the box as shown and, after the answer, as the
  // user left it. Prompts that show no check box ask the question alone and leave the boxes as
  // they were.
  virtual PromptAnswer AskWithCheckBoxes(const Prompt& prompt, std::vector<PromptCheck>& checks) {
    (void)checks;
    return Ask(prompt);
  }
  // One check box.
  PromptAnswer AskWithCheckBox(const Prompt& prompt, const std::string& checkText, bool& checked) {
    std::vector<PromptCheck> checks{{checkText, checked}};
    const PromptAnswer answer = AskWithCheckBoxes(prompt, checks);
    checked = checks.front().checked;
    return answer;
  }

  // A plain OK box, the way guarded routines report "SetCommDataByFrequencyError".
  void Tell(const std::string& text, PromptIcon icon = PromptIcon::None) {
    Ask(Prompt{text, icon, PromptButtons::Ok, {}});
  }
};

// Answers every question with its non-interactive answer (Cancel / No / OK) and keeps the
// texts, for headless use and as a default before a real implementation is attached.
class SilentPrompts : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override {
    last = prompt.text;
    return NonInteractiveAnswer(prompt.buttons);
  }
  std::string last;
};

}  // namespace tr716
