#pragma once
// FrmPortDoctor: why a serial port cannot be opened and what to do about it, for the port
// chosen in the port dialog or for every port present: the findings of `tr716 ports
// --doctor`, in the program's language, as text that can be selected and copied.
#include <QDialog>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "link/port_doctor.h"

class QPlainTextEdit;

namespace tr716 {

class FrmPortDoctor : public QDialog {
  Q_OBJECT

 public:
  FrmPortDoctor(const tr716::LanguageState& lang, const std::vector<std::string>& ports,
                const tr716::PortDoctorView& view, QWidget* parent = nullptr);

  // The findings as shown: per port its name, then each finding with what to do under it.
  static QString FindingsText(const tr716::LanguageState& lang,
                              const std::vector<std::string>& ports,
                              const tr716::PortDoctorView& view);

 private:
  QPlainTextEdit* text_;
};

}  // namespace tr716
