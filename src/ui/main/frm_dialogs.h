#pragma once
// The small windows around the main window: the splash shown at start, the about box and
// the language dialog.
#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace tr716 {

struct Workspace;

inline constexpr const char* kProgramVersion = "1.0.0";

// frmSplash: the start picture (English or Chinese), until 2000 ms have passed or the user
// clicks it, whichever comes first; then `done` runs once (it shows the main window).
class FrmSplash : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 2000;
  FrmSplash(const Workspace& ws, std::function<void()> done, QWidget* parent = nullptr);
  // Stops the timer, runs `done` (only the first time) and closes the splash.
  void Finish();
  bool Finished() const { return finished_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* picLogo_;
  QTimer* timer1_;
  std::function<void()> done_;
  bool finished_ = false;
};

// frmAbout: title, version, disclaimer and description. The window's title is the caption
// of Help > About without its accelerator and dots.
class FrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAbout(const Workspace& ws, QWidget* parent = nullptr);
};

// FrmLanguage: English or Chinese. OK switches the workspace's language and accepts; the
// caller then re-localises its window (FrmMain::Form_ReLoad). Cancel changes nothing.
class FrmLanguage : public QDialog {
  Q_OBJECT
 public:
  explicit FrmLanguage(Workspace& ws, QWidget* parent = nullptr);
  void CommandOK_Click();

 private:
  Workspace& ws_;
};

}  // namespace tr716
