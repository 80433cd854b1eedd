#pragma once
// FrmProgress: the modal window that holds the user during a read or a write. Its load
// sends the first frame; the end of the transfer unloads it. Its one button, Stop (and
// Escape, and the close button, which do the same), stops the transfer; a write that has
// begun to send blocks asks first, since stopping it leaves the radio partly written.
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

#include "i18n/language.h"
#include "link/link_session.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tr716 {

class FrmProgress : public QDialog {
  Q_OBJECT

 public:
  // operation: read or write (its caption); the texts follow the language.
  FrmProgress(const tr716::LanguageState& lang, tr716::LinkOperation operation,
              QWidget* parent = nullptr);

  // Runs once, from the event loop of the shown dialog: sends the first frame.
  void SetOnLoad(std::function<void()> onLoad) { onLoad_ = std::move(onLoad); }
  // Runs when the user stops the transfer (after saying Yes, when asked); it is expected to
  // end the transfer, which then unloads the dialog through Unload().
  void SetOnStop(std::function<void()> onStop) { onStop_ = std::move(onStop); }
  // Whether stopping now must be confirmed first. Unset: a write asks, a read does not.
  void SetStopNeedsQuestion(std::function<bool()> needsQuestion) {
    needsQuestion_ = std::move(needsQuestion);
  }

  // The bar and the number: rValue 0..100 (outside values are clamped).
  void SetProgressValue(int rValue);
  int ProgressValue() const;
  // The end of the transfer: closes the dialog and a stop question still open (safe to call
  // more than once).
  void Unload();
  bool Unloaded() const { return unloaded_; }
  // The open "Stop writing?" question, or nullptr.
  QMessageBox* StopQuestion() const { return stopQuestion_; }

  // Stop, Escape and the close button.
  void CommandStop_Click();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void StopNow();

  tr716::LinkOperation operation_;
  QString stopQuestionText_;
  QLabel* label1_;
  QLabel* label2_;
  QProgressBar* progressBar1_;
  QPushButton* commandStop_;
  QPointer<QMessageBox> stopQuestion_;
  std::function<void()> onLoad_;
  std::function<void()> onStop_;
  std::function<bool()> needsQuestion_;
  bool loaded_ = false;
  bool unloaded_ = false;
};

}  // namespace tr716
