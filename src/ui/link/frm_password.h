#pragma once
// FrmPassWord: the radio's programming password, kept in memory for every later transfer
// until the program ends. Program > Password opens it at any time; the link opens it when a
// radio's password differs from the one entered.
#include <QDialog>
#include <optional>
#include <string>

#include "i18n/language.h"
#include "model/user_prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tr716 {

class FrmPassWord : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 4;

  // current: the password shown (masked) in the box.
  FrmPassWord(const tr716::LanguageState& lang, const std::string& current,
              QWidget* parent = nullptr);

  // After OK: the text of the box, trailing blanks removed and cut before a NUL.
  const std::string& Password() const { return password_; }

  void CommandOK_Click();

 private:
  QLabel* label1_;
  QLineEdit* text1_;
  std::string password_;
};

// Program > Password: shows FrmPassWord over `parent`; OK stores the entered password in
// `radioPassword`, Cancel leaves it. True when OK was chosen.
bool EditRadioPassword(const tr716::LanguageState& lang, std::string& radioPassword,
                       QWidget* parent);

// The prompts a transfer of the window program uses: every message goes to `inner`, the
// password question opens FrmPassWord.
class PassWordPrompts : public tr716::UserPrompts {
 public:
  PassWordPrompts(tr716::UserPrompts& inner, const tr716::LanguageState& lang, QWidget* parent)
      : inner_(inner), lang_(lang), parent_(parent) {}
  tr716::PromptAnswer Ask(const tr716::Prompt& prompt) override { return inner_.Ask(prompt); }
  tr716::PromptAnswer AskWithCheckBoxes(const tr716::Prompt& prompt,
                                        std::vector<tr716::PromptCheck>& checks) override {
    return inner_.AskWithCheckBoxes(prompt, checks);
  }
  std::optional<std::string> AskPassword(const std::string& current) override;

 private:
  tr716::UserPrompts& inner_;
  const tr716::LanguageState& lang_;
  QWidget* parent_;
};

}  // namespace tr716
