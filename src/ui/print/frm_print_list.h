#pragma once
// FrmPrintList: the programming report of the ticked groups, on a printer, in a preview or as
// a PDF file. Printing reads the data set and never changes it.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/result.h"
#include "print/report.h"

class QCheckBox;
class QPrinter;
class QRadioButton;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmPrintList : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrintList(Workspace& ws, QWidget* parent = nullptr);
  ~FrmPrintList() override;

  // What the dialog asks of the desktop; tests replace them so that no real print dialog
  // opens. Each returns false (or "") when the user cancels.
  std::function<bool(QPrinter& printer)> ChoosePrinter;    // the printer dialog
  std::function<bool(QPrinter& printer)> ChoosePageSetup;  // printer and paper ("Set")
  // Shows a preview; `paint` draws the report on the printer the preview hands it.
  std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)> ShowPreview;
  std::function<QString(const QString& preset)> ChoosePdfFile;

  // The ticked groups in print order; the channel sheet alone when that layout is chosen.
  std::vector<report::Section> Sections() const;
  // The printer the report goes to (its paper is the one "Set" chose).
  QPrinter& Printer() { return *printer_; }

  // The box of a group (Check1(0), Check1(3) .. Check1(9)).
  QCheckBox* Box(report::Section section) const;
  // The layout choice above the boxes: the full report of the ticked groups, or the sheet.
  QRadioButton* SheetChoice() const { return OptionSheet; }

  void CommandPrint_Click();
  void CommandPreview_Click();
  void CommandPdf_Click();

 private:
  void CreateControls();
  void SetCaptions();
  bool AnyTicked();
  report::Input MakeInput() const;
  void ShowError(const Error& error);

  Workspace& ws_;
  std::unique_ptr<QPrinter> printer_;
  QRadioButton* OptionFull = nullptr;
  QRadioButton* OptionSheet = nullptr;
  std::array<QCheckBox*, 10> Check1{};  // 1 and 2 are never shown
  QPushButton* CommandSelAll = nullptr;
  QPushButton* CommandClrAll = nullptr;
  QPushButton* CommandSet = nullptr;
  QPushButton* Command1 = nullptr;  // print
  QPushButton* CommandPreview = nullptr;
  QPushButton* CommandPdf = nullptr;
  QPushButton* Command2 = nullptr;  // cancel
  std::string dateTime_;
};

}  // namespace tr716
