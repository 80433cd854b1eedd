#pragma once
// FrmComSet: the serial port of the programming cable. The list shows the ports present
// (refreshed every second while the dialog is open, so a cable plugged in or pulled shows
// up at once), the simulated radio, and a device path the user types (a pseudo-terminal,
// which the port list never shows). OK keeps the choice and stores it in mysetup.ini.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QTimer;

namespace tr716 {
struct Workspace;
// The serial ports present, by the names a port opens with.
using PortLister = std::function<std::vector<std::string>()>;
}  // namespace tr716

class FrmComSet : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 1000;

  FrmComSet(tr716::Workspace& ws, tr716::PortLister ports, QWidget* parent = nullptr);

  // The port the dialog has chosen so far; empty when nothing is chosen.
  QString PortID() const { return portId_; }

  // Handlers, public for the window program's tests.
  void ReShowComPortTimer_Timer();
  void CommandOK_Click();

 private:
  // The list: the ports present, the simulated radio, then a typed device path that exists.
  QStringList PortTexts() const;
  void FillCombo1(const QString& select, bool keepTyped);
  void Combo1_Click();

  tr716::Workspace& ws_;
  tr716::PortLister ports_;
  QLabel* label1_;
  QComboBox* combo1_;
  QTimer* reShowComPortTimer_;
  QString portId_;
  bool typed_ = false;  // the choice was typed, not picked from the list
};

namespace tr716 {
using ::FrmComSet;
}
