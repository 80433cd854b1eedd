#pragma once
// The window program's way of asking and telling: a message box with the icon and buttons
// asked for, over the active window.
#include <QString>

#include "model/user_prompts.h"

class QWidget;

namespace tr716 {

// The application title: the title of message boxes that bring none of their own, and of
// the about box.
inline constexpr const char* kApplicationTitle = "KESTRAVO_N";

class QtPrompts : public tr716::UserPrompts {
 public:
  // parent: the window the boxes belong to; nullptr uses the active window at each question.
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  tr716::PromptAnswer Ask(const tr716::Prompt& prompt) override;
  tr716::PromptAnswer AskWithCheckBoxes(const tr716::Prompt& prompt,
                                        std::vector<tr716::PromptCheck>& checks) override;
  std::optional<std::string> AskPassword(const std::string& current) override;
  void SetParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* parent_;
};

}  // namespace tr716
