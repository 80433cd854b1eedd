#pragma once
// FrmComSet: the serial port of the programming cable. The list shows the ports present
// (refreshed every second while the dialog is open, so a cable plugged in or pulled shows
// up at once), the simulated radio, and a device path the user types (a pseudo-terminal,
// which the port list never shows). It only collects the choice: the command that opened it
// keeps it and stores it in mysetup.ini. "Why can't I connect?" opens FrmPortDoctor for the
// port in the list, or for every port present when the list is empty.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "link/port_doctor.h"

class QComboBox;
class QLabel;
class QTimer;

namespace tr716 {
// The serial ports present, by the names a port opens with.
using PortLister = std::function<std::vector<std::string>()>;
// Whether a device path names something present on this machine.
bool DevicePresent(const std::string& path);

class FrmComSet : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 1000;

  // configured: the port chosen so far, selected when it is offered.
  FrmComSet(const tr716::LanguageState& lang, const std::string& configured,
            tr716::PortLister ports, QWidget* parent = nullptr);

  // The port the dialog has chosen so far; empty when nothing is chosen.
  QString PortID() const { return portId_; }
  // After OK: the port chosen, "" when nothing is.
  const std::string& Choice() const { return choice_; }

  // The machine as the port doctor sees it; ReadSystemView unless a test gives another.
  void SetPortDoctorView(std::function<tr716::PortDoctorView()> view) {
    doctorView_ = std::move(view);
  }

  // Handlers, public for the window program's tests.
  void ReShowComPortTimer_Timer();
  void CommandOK_Click();
  void CommandDoctor_Click();

 private:
  // The list: the ports present, the simulated radio, then `current` when it is a device
  // path that exists.
  QStringList Entries(const QString& current) const;
  void FillCombo1(const QString& select, bool keepTyped);
  void Combo1_Click();

  tr716::PortLister ports_;
  std::function<tr716::PortDoctorView()> doctorView_;
  tr716::LanguageState lang_;  // for the shown name of the simulated radio
  QLabel* label1_;
  QComboBox* combo1_;
  QTimer* reShowComPortTimer_;
  QString portId_;
  std::string choice_;
  bool typed_ = false;  // the choice was typed, not picked from the list
};

}  // namespace tr716
