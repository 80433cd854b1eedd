#pragma once
// FrmProgress: the modal window that holds the user during a read or a write. Its load
// sends the first frame; the end of the transfer unloads it. It has no buttons: Escape or
// the close box give the transfer up as failed, without a question.
#include <QDialog>
#include <functional>

#include "i18n/language.h"
#include "link/link_session.h"

class QLabel;
class QProgressBar;

class FrmProgress : public QDialog {
  Q_OBJECT

 public:
  // operation: read or write (its caption); the texts follow lang.LanguageIndex.
  FrmProgress(const tr716::LanguageState& lang, tr716::LinkOperation operation,
              QWidget* parent = nullptr);

  // Runs once, from the event loop of the shown dialog: sends the first frame.
  void SetOnLoad(std::function<void()> onLoad) { onLoad_ = std::move(onLoad); }
  // Runs when the user gives the transfer up (Escape, close box) while it is running; it is
  // expected to end the transfer, which then unloads the dialog through Unload().
  void SetOnGiveUp(std::function<void()> onGiveUp) { onGiveUp_ = std::move(onGiveUp); }

  // The bar and the number: rValue 0..100 (outside values are clamped).
  void SetProgressValue(int rValue);
  int ProgressValue() const;
  // The end of the transfer: closes the dialog (safe to call more than once).
  void Unload();
  bool Unloaded() const { return unloaded_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void GiveUp();

  QLabel* label1_;
  QLabel* label2_;
  QProgressBar* progressBar1_;
  std::function<void()> onLoad_;
  std::function<void()> onGiveUp_;
  bool loaded_ = false;
  bool unloaded_ = false;
};

namespace tr716 {
using ::FrmProgress;
}
