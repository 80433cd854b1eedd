#pragma once
// FrmFleet: Program > Write to several radios. One row per port (a check box, the port's own
// progress bar and its result); Write sends the data set to every ticked port at once, each
// over a link session, port and timer of its own, so that one radio's trouble (no answer, a
// refusal, a pulled cable) ends only its own row. Questions a radio would raise are not
// asked in the middle of a batch: Retry is answered Cancel and the row says why it failed.
// Above the list, each radio can be numbered (DTMF own ID, 5-tone own ID, power-on text
// counted up from a start value; a column shows what each ticked radio gets) and every radio
// written can be read back and compared.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/fleet_numbers.h"
#include "link/link_session.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "print/report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tr716 {

struct Workspace;

// The serial port of one row (a fresh one per write).
using FleetPortMaker = std::function<std::unique_ptr<SerialPort>(const std::string& portName)>;

class FrmFleet : public QDialog {
  Q_OBJECT

 public:
  // `record`: the job log and its data file for every radio written.
  FrmFleet(Workspace& ws, const std::vector<std::string>& ports, FleetPortMaker makePort,
           TransferRecord record, QWidget* parent = nullptr);
  ~FrmFleet() override;

  // The Write button asks once, naming how many radios are ticked, before any is written;
  // true when the user agrees.
  bool ConfirmWrite();
  // Writes the ticked ports; false when nothing started (none ticked, or the data set does
  // not encode: that is told, and no port opens).
  bool StartWrite();
  bool Running() const;

  // For tests and the summary: the row of a port.
  QCheckBox* PortCheck(const std::string& port) const;
  QString ResultText(const std::string& port) const;
  int ProgressOf(const std::string& port) const;
  const LinkOutcome* OutcomeOf(const std::string& port) const;
  QString Summary() const;
  // The values the row of a port gets ("101  10001  UNIT 1"); empty when not ticked or
  // nothing is numbered.
  QString NumbersText(const std::string& port) const;
  // The numbering as the fields above the list set it; an error names the field.
  Result<FleetNumbering> Numbering() const;
  // The radios of the last batch as the fleet sheet lists them, in row order.
  std::vector<report::FleetEntry> FleetEntries() const;
  // "Fleet sheet": the channel sheet and the fleet sheet of the last batch as a PDF file.
  // The file name comes from ChoosePdfFile (Qt's save dialog; tests replace it), "" cancels.
  void CommandSheet_Click();
  std::function<QString(const QString& preset)> ChoosePdfFile;

 signals:
  void AllFinished();

 protected:
  // Escape and Close: while radios are being written, they are asked about first.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row;
  bool MayClose();
  void RowFinished(Row& row, const LinkOutcome& outcome);
  // After a row's write: the read-back when asked for, else the row is done.
  void WriteFinished(Row& row, const LinkOutcome& outcome);
  void StartReadBack(Row& row);
  void ReadBackFinished(Row& row);
  Workspace& Target(Row& row);
  void UpdateNumbers();
  void UpdateButtons();
  Row* Find(const std::string& port) const;

  Workspace& ws_;
  FleetPortMaker makePort_;
  TransferRecord record_;
  std::vector<std::unique_ptr<Row>> rows_;
  QCheckBox* verify_ = nullptr;
  QCheckBox* numberDtmf_ = nullptr;
  QCheckBox* numberFiveTone_ = nullptr;
  QCheckBox* numberText_ = nullptr;
  QLineEdit* startDtmf_ = nullptr;
  QLineEdit* startFiveTone_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* write_ = nullptr;
  QPushButton* sheet_ = nullptr;
  QPushButton* close_ = nullptr;
  int running_ = 0, ticked_ = 0, written_ = 0;
};

}  // namespace tr716
