/*
 * Writes the working data set to several radios at once, one row per port, each row with its own
 * serial port, timer, link session and collected messages. The constructor builds the rows and the
 * numbering fields. Write runs ConfirmWrite and then StartWrite, which checks that the numbering
 * fits, prepares either one shared image or a numbered copy per row, and begins a session per
 * ticked row before sending any of them their program. Each session ends in WriteFinished; with
 * verify ticked, a read-back runs on the same port and ReadBackFinished compares it, and
 * RowFinished settles the row. The counter running_ ties the rows together: the last row to settle
 * writes the summary, re-enables the buttons and emits AllFinished. The settled rows feed the
 * fleet sheet PDF.
 */
#include "ui/fleet/frm_fleet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/sha256.h"
#include "files/data_set_check.h"
#include "files/job_log.h"
#include "image/workspace.h"
#include "model/value_encodings.h"
#include "platform/qt_serial_port.h"
#include "platform/report_painter.h"
#include "ui/common/apply_language.h"
#include "ui/common/file_dialog.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"

namespace tr716 {

namespace {

// A row's questions and messages: nothing is shown while the batch runs; every text is kept
// for the row's result, and each question takes its non-interactive answer.
class RowPrompts : public UserPrompts {
 public:
  // Line breaks become spaces so each text stays one line in the row's result and in the tool tip,
  // where RowFinished joins the texts with '\n'. The answer comes from NonInteractiveAnswer for
  // the prompt's buttons, so no running write waits on a dialog.
  PromptAnswer Ask(const Prompt& prompt) override {
    std::string text = prompt.text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    texts.push_back(std::move(text));
    return NonInteractiveAnswer(prompt.buttons);
  }
  // What the link hands back of a failure joins the row's texts, after its questions.
  void Keep(const LinkFailure& failure) {
    for (const Prompt& message : failure.Messages()) Ask(message);
  }
  // Cleared when a batch starts and after a read-back; RowFinished shows the first entry as the
  // row's failure text.
  std::vector<std::string> texts;
};
}  // namespace

// One Row per port, held by unique_ptr in rows_, so its address stays fixed; the session callbacks
// and deferred calls capture Row* and Row& and rely on that.
struct FrmFleet::Row {
  std::string port;
  QCheckBox* check = nullptr;
  QProgressBar* bar = nullptr;
  QLabel* result = nullptr;
  RowPrompts prompts;
  QLabel* numbers = nullptr;
  std::unique_ptr<Workspace> own;       // a numbered radio's data set and image
  std::unique_ptr<Workspace> readBack;  // what the read-back brought
  TransferRecord record;
  std::optional<LinkOutcome> written;  // the write's outcome while it is being verified
  std::unique_ptr<SerialPort> serial;
  std::unique_ptr<ResponseTimer> timer;
  std::unique_ptr<LinkSession> write;    // the write, kept for its record while verifying
  std::unique_ptr<LinkSession> session;  // declared last: goes before its port and timer
  std::optional<LinkOutcome> outcome;
  std::string finishedAt;  // UTC, when the row's outcome was settled
};

// Rows follow the order of `ports`, and r names their widgets. makePort_ opens a row's port only
// when a write starts; record_ is the template copied into each row's record.
FrmFleet::FrmFleet(Workspace& ws, const std::vector<std::string>& ports, FleetPortMaker makePort,
                   TransferRecord record, QWidget* parent)
    : QDialog(parent), ws_(ws), makePort_(std::move(makePort)), record_(std::move(record)) {
  setObjectName("FrmFleet");
  setModal(true);
  ApplyLanguage(this, ws.Language);
  setWindowTitle(CaptionAsTitle(LangQ(ws.Language, texts::kFleetTitle)));

  auto* label = new QLabel(LangQ(ws.Language, texts::kFleetLabel), this);
  label->setObjectName("Label1");
  auto* list = new QWidget;
  auto* grid = new QGridLayout(list);
  for (std::size_t i = 0; i < ports.size(); ++i) {
    auto row = std::make_unique<Row>();
    row->port = ports[i];
    const int r = static_cast<int>(i);
    row->check = new QCheckBox(PortDisplayName(ports[i], ws.Language), list);
    row->check->setObjectName(QString("CheckPort%1").arg(r));
    row->bar = new QProgressBar(list);
    row->bar->setObjectName(QString("ProgressPort%1").arg(r));
    row->bar->setRange(0, 100);
    row->bar->setValue(0);
    row->result = new QLabel(list);
    row->result->setObjectName(QString("LabelResult%1").arg(r));
    row->result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->result->setWordWrap(true);  // a failure's whole text, never cut behind a scroll bar
    row->numbers = new QLabel(list);
    row->numbers->setObjectName(QString("LabelNumbers%1").arg(r));
    grid->addWidget(row->check, r, 0);
    grid->addWidget(row->numbers, r, 1);
    grid->addWidget(row->bar, r, 2);
    grid->addWidget(row->result, r, 3);
    // Ticking a port changes both whether Write is enabled and which numbers each ticked row would
    // get.
    connect(row->check, &QCheckBox::toggled, this, [this] {
      UpdateButtons();
      UpdateNumbers();
    });
    rows_.push_back(std::move(row));
  }
  grid->setColumnStretch(3, 1);
  // The stretch goes on the row after the last port, so the port rows stay packed at the top.
  grid->setRowStretch(static_cast<int>(ports.size()), 1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);

  // Numbering: a tick and a start value per field; the start values are the data set's own.
  auto* numbering = new QGroupBox(LangQ(ws.Language, texts::kFleetNumberFrame), this);
  numbering->setObjectName("FrameNumbers");
  auto* numberGrid = new QGridLayout(numbering);
  const auto field = [&](int r, const char* name, const CatalogText& caption, const QString& start,
                         QLineEdit*& edit, QCheckBox*& check) {
    check = new QCheckBox(LangQ(ws.Language, caption), numbering);
    check->setObjectName(QString("CheckNumber") + name);
    edit = new QLineEdit(start, numbering);
    edit->setObjectName(QString("TextNumber") + name);
    numberGrid->addWidget(check, r, 0);
    numberGrid->addWidget(edit, r, 1);
    connect(check, &QCheckBox::toggled, this, [this] { UpdateNumbers(); });
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateNumbers(); });
  };
  // The start values are the data set's own IDs, trimmed. Empty IDs fall back to "001" and
  // "00001", which match the max lengths of 3 and 5 set below.
  const std::string dtmfId = TrimFixed(ws.Data.Dtmf.OwnID);
  const std::string fiveToneId = TrimFixed(ws.Data.FiveTone.OwnID);
  field(0, "Dtmf", texts::kFleetNumberDtmf, Q(dtmfId.empty() ? "001" : dtmfId), startDtmf_,
        numberDtmf_);
  field(1, "FiveTone", texts::kFleetNumberFiveTone, Q(fiveToneId.empty() ? "00001" : fiveToneId),
        startFiveTone_, numberFiveTone_);
  field(2, "Text", texts::kFleetNumberText, QStringLiteral("UNIT {n}"), pattern_, numberText_);
  startDtmf_->setMaxLength(3);
  startFiveTone_->setMaxLength(5);
  InstallTextBoxRules(startDtmf_, CharSet::Digits);
  InstallTextBoxRules(startFiveTone_, CharSet::Digits);
  InstallTextBoxRules(pattern_, CharSet::Any);
  pattern_->setMaxLength(32);
  numberGrid->setColumnStretch(1, 1);

  verify_ = new QCheckBox(LangQ(ws.Language, texts::kVerify), this);
  verify_->setObjectName("CheckVerify");

  summary_ = new QLabel(this);
  summary_->setObjectName("LabelSummary");
  write_ = new QPushButton(LangQ(ws.Language, texts::kWrite), this);
  write_->setObjectName("CommandWrite");
  write_->setDefault(true);
  sheet_ = new QPushButton(LangQ(ws.Language, texts::kFleetSheet), this);
  sheet_->setObjectName("CommandSheet");
  sheet_->setAutoDefault(false);
  connect(sheet_, &QPushButton::clicked, this, [this] { CommandSheet_Click(); });
  // File choice goes through this member function object, and CommandSheet_Click asks for the PDF
  // path only through it.
  ChoosePdfFile = [this](const QString& preset) {
    return RunFileDialog(
        this, {FileDialogMode::Save, preset, LangQ(ws_.Language, texts::kPdfFilter),
               QStringLiteral("pdf"), WithoutAccelerator(LangQ(ws_.Language, texts::kFleetSheet))});
  };
  close_ = new QPushButton(LangQ(ws.Language, texts::kClose), this);
  close_->setObjectName("CommandClose");
  close_->setAutoDefault(false);
  // StartWrite runs only after ConfirmWrite gets Ok.
  connect(write_, &QPushButton::clicked, this, [this] {
    if (ConfirmWrite()) StartWrite();
  });
  connect(close_, &QPushButton::clicked, this, &FrmFleet::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(write_);
  buttons->addWidget(sheet_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(numbering);
  layout->addWidget(verify_);
  layout->addWidget(label);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);
  resize(720, 480);
  if (!rows_.empty()) rows_.front()->check->setFocus();
  UpdateButtons();
  UpdateNumbers();
}

// Only sessions still active are aborted; rows that have settled are left as they are.
FrmFleet::~FrmFleet() {
  // A window that goes under running writes (the program closing) gives them up; each
  // session closes its port.
  for (auto& row : rows_)
    if (row->session && row->session->Active()) row->session->Abort("the window was closed");
}

// Linear search by port name, returning the first match. An unknown port gives nullptr, so the
// accessors below return empty text, -1 or nullptr.
FrmFleet::Row* FrmFleet::Find(const std::string& port) const {
  for (const auto& row : rows_)
    if (row->port == port) return row.get();
  return nullptr;
}

QCheckBox* FrmFleet::PortCheck(const std::string& port) const {
  const Row* row = Find(port);
  return row ? row->check : nullptr;
}

QString FrmFleet::ResultText(const std::string& port) const {
  const Row* row = Find(port);
  return row ? row->result->text() : QString();
}

int FrmFleet::ProgressOf(const std::string& port) const {
  const Row* row = Find(port);
  return row ? row->bar->value() : -1;
}

const LinkOutcome* FrmFleet::OutcomeOf(const std::string& port) const {
  const Row* row = Find(port);
  return row && row->outcome ? &*row->outcome : nullptr;
}

QString FrmFleet::Summary() const { return summary_->text(); }

QString FrmFleet::NumbersText(const std::string& port) const {
  const Row* row = Find(port);
  return row ? row->numbers->text() : QString();
}

// Each ticked field becomes "field=text" and goes to AddNumberOption, which may reject it. The
// first rejection is returned, in the order DTMF, five-tone, text. With nothing ticked, the result
// is an empty FleetNumbering.
Result<FleetNumbering> FrmFleet::Numbering() const {
  FleetNumbering numbering;
  const auto add = [&](QCheckBox* check, std::string_view field, QLineEdit* edit) -> Status {
    if (!check->isChecked()) return {};
    return AddNumberOption(numbering, std::string(field) + "=" + edit->text().toStdString());
  };
  if (Status s = add(numberDtmf_, kNumberDtmfId, startDtmf_); !s) return s.error();
  if (Status s = add(numberFiveTone_, kNumberFiveToneId, startFiveTone_); !s) return s.error();
  if (Status s = add(numberText_, kNumberPowerOnText, pattern_); !s) return s.error();
  return numbering;
}

// The index counts only ticked rows, as StartWrite's i does, so the preview matches what is
// written. With ports A, B and C and only B unticked, A gets index 0, C gets index 1, and B shows
// nothing. Invalid numbering also leaves every row empty.
void FrmFleet::UpdateNumbers() {
  const Result<FleetNumbering> numbering = Numbering();
  std::size_t index = 0;
  for (auto& row : rows_) {
    QString text;
    if (row->check->isChecked() && numbering) {
      for (const auto& [field, value] : NumbersFor(*numbering, index))
        text += (text.isEmpty() ? "" : "  ") + Q(value);
      ++index;
    }
    row->numbers->setText(text);
  }
}

// A numbered row writes its own copy; every other row writes the shared working data set.
Workspace& FrmFleet::Target(Row& row) { return row.own ? *row.own : ws_; }

// running_ counts rows whose outcome is not yet settled. StartWrite raises it per ticked row, and
// RowFinished lowers it.
bool FrmFleet::Running() const { return running_ > 0; }

void FrmFleet::UpdateButtons() {
  bool any = false;
  for (const auto& row : rows_) {
    row->check->setEnabled(!Running());
    any = any || row->check->isChecked();
  }
  write_->setEnabled(!Running() && any);
  bool anyOutcome = false;
  for (const auto& row : rows_) anyOutcome = anyOutcome || row->outcome.has_value();
  sheet_->setEnabled(!Running() && anyOutcome);
  // What a write is to do stays fixed while it runs.
  verify_->setEnabled(!Running());
  // The numbering group box is the parent of all three fields, so this one call locks them all.
  numberDtmf_->parentWidget()->setEnabled(!Running());
}

// With no port ticked, it returns false without asking. The check findings come before the
// confirmation text, separated by a blank line, and only Ok lets the batch go on.
bool FrmFleet::ConfirmWrite() {
  int ticked = 0;
  for (const auto& row : rows_) ticked += row->check->isChecked() ? 1 : 0;
  if (ticked == 0) return false;
  // What the check finds stands first, as in the write question of one radio: the dealer
  // decides with it in view, once for the whole batch.
  const TextLookup text = ws_.Texts();
  const std::string findings =
      FindingsMessage(CheckDataSet(ws_.Data, ws_.Identity, ws_.Flags, text), text, true);
  const std::string confirm = LangQ(ws_.Language, texts::kFleetConfirm).arg(ticked).toStdString();
  return ws_.Prompts->Ask(Prompt{findings.empty() ? confirm : findings + "\n\n" + confirm,
                                 PromptIcon::Question,
                                 PromptButtons::OkCancel,
                                 {}}) == PromptAnswer::Ok;
}

// Returns false, with no port opened, when a batch is running, nothing is ticked, the numbering
// does not fit, or an image fails to encode. Otherwise it returns true, even if some rows failed
// to start.
bool FrmFleet::StartWrite() {
  if (Running()) return false;
  std::vector<Row*> ticked;
  for (auto& row : rows_)
    if (row->check->isChecked()) ticked.push_back(row.get());
  if (ticked.empty()) return false;
  // Every radio's numbers must fit, and every image encode, before any port opens.
  Result<FleetNumbering> numbering = Numbering();
  // A numbering error is turned into a Status as well, so both cases reach the dealer through the
  // same message.
  Status fits = numbering ? CheckNumbering(*numbering, ticked.size()) : Status(numbering.error());
  if (!fits) {
    ws_.Prompts->Tell(ws_.LangText(texts::kFleetNumbersDoNotFit) + "\n" + fits.error().OneLine());
    return false;
  }
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    Row* row = ticked[i];
    row->own.reset();
    // Without numbering, own stays reset, so no copy left from an earlier batch is written.
    if (numbering->Empty()) continue;
    // The copy takes the working image and test data, then this row's numbers by its index among
    // the ticked rows, and is encoded on its own.
    row->own = AsideWorkspace(ws_, &row->prompts);
    row->own->Image = ws_.Image;
    row->own->TestData = ws_.TestData;
    row->own->TestDataKnown = ws_.TestDataKnown;
    ApplyNumbers(row->own->Data, *numbering, i);
    if (const Status encoded = PrepareWriteImage(*row->own); !encoded) {
      ws_.Prompts->Tell(encoded.error().TwoLines());
      return false;
    }
  }
  // Without numbers one image serves every radio.
  if (numbering->Empty())
    if (const Status encoded = PrepareWriteImage(ws_); !encoded) {
      ws_.Prompts->Tell(encoded.error().TwoLines());
      return false;
    }

  const bool verify = verify_->isChecked();
  ticked_ = static_cast<int>(ticked.size());
  written_ = 0;
  summary_->clear();
  std::vector<LinkSession*> started;
  // Everything a previous batch left on the row (sessions, read-back, outcomes, texts, progress)
  // is reset before the row starts again.
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    Row* row = ticked[i];
    row->session.reset();
    row->write.reset();
    row->readBack.reset();
    row->written.reset();
    row->outcome.reset();
    row->prompts.texts.clear();
    row->bar->setValue(0);
    row->result->setText(LangQ(ws_.Language, texts::kFleetWriting));
    row->result->setToolTip({});
    row->serial = makePort_(row->port);
    row->timer = std::make_unique<platform::QtResponseTimer>();
    row->record = record_;
    row->record.numbers = NumbersFor(*numbering, i);
    row->record.verifyAfter = verify;

    LinkEvents events;
    QProgressBar* bar = row->bar;
    events.progress = [bar](int percent) { bar->setValue(percent); };
    // Both capture the Row pointer, which stays valid because rows_ owns its rows by unique_ptr.
    events.finished = [this, row](const LinkOutcome& outcome) { WriteFinished(*row, outcome); };
    TransferOptions options;
    options.portName = row->port;
    options.confirm = false;
    options.prompts = &row->prompts;
    options.record = row->record;
    // Raised before the start is tried, so a failed start's RowFinished decrement balances it.
    ++running_;
    TransferStart start = BeginWriteOfPreparedImage(Target(*row), *row->serial, *row->timer,
                                                    options, std::move(events));
    // A session that cannot begin settles the row at once, as a failure carrying the start's error
    // and failure.
    if (!start.session) {
      LinkOutcome failed{true, false, start.error};
      failed.failure = start.failure;
      RowFinished(*row, failed);
      continue;
    }
    row->session = std::move(start.session);
    started.push_back(row->session.get());
  }
  UpdateButtons();
  // Every session is begun, and the buttons are locked, before any session is sent its program.
  for (LinkSession* session : started) session->SendProgram();
  return true;
}

// Without verify, the write's outcome is final. With verify, a failed write is logged here as not
// verified, because no read-back will follow.
void FrmFleet::WriteFinished(Row& row, const LinkOutcome& outcome) {
  if (!row.record.verifyAfter) return RowFinished(row, outcome);
  if (!outcome.success) {
    // The write's line waited for a read-back that will not come.
    LinkOutcome logged = outcome;
    TransferRecord record = row.record;
    record.verified = false;
    RecordTransfer(Target(row), *row.session, record, logged);
    return RowFinished(row, logged);
  }
  // A successful write is held in written until the read-back decides the row.
  row.written = outcome;
  // The session that calls this is still inside its handler: the read-back starts after it.
  QTimer::singleShot(0, this, [this, &row] { StartReadBack(row); });
}

// The write session moves to row.write so its record and identification stay available. The
// read-back reuses the row's serial port and timer, and reads into an aside copy of the target. If
// the read-back cannot begin, the written outcome is turned into a failure with the start's error
// and logged against the write session.
void FrmFleet::StartReadBack(Row& row) {
  row.write = std::move(row.session);
  row.readBack = AsideWorkspace(Target(row), &row.prompts);
  row.bar->setValue(0);
  row.result->setText(LangQ(ws_.Language, texts::kFleetVerifying));
  LinkEvents events;
  QProgressBar* bar = row.bar;
  events.progress = [bar](int percent) { bar->setValue(percent); };
  events.finished = [this, &row](const LinkOutcome&) { ReadBackFinished(row); };
  TransferOptions options;
  options.portName = row.port;
  options.confirm = false;
  options.prompts = &row.prompts;
  // The read-back is part of the write: no job-log line and no backup of its own.
  TransferStart start =
      BeginRead(*row.readBack, *row.serial, *row.timer, options, std::move(events));
  if (!start.session) {
    LinkOutcome outcome = *row.written;
    outcome.success = false;
    outcome.end = LinkEnd::Failed;
    outcome.reason = "verify failed: the radio could not be read back: " + start.error;
    TransferRecord record = row.record;
    record.verified = false;
    RecordTransfer(Target(row), *row.write, record, outcome);
    return RowFinished(row, outcome);
  }
  row.session = std::move(start.session);
  row.session->SendProgram();
}

// The read-back's own outcome is not used; success depends on CompareReadBack. A mismatch after a
// read-back that was stopped counts as Stopped, and any other mismatch as Failed. The verified
// flag in the log follows the final success.
void FrmFleet::ReadBackFinished(Row& row) {
  LinkOutcome outcome = *row.written;
  if (const Status same = CompareReadBack(Target(row), *row.write, *row.readBack, *row.session);
      !same) {
    outcome.success = false;
    outcome.end =
        row.session->Outcome().end == LinkEnd::Stopped ? LinkEnd::Stopped : LinkEnd::Failed;
    outcome.reason = same.error().OneLine();
  }
  // "Read completed" of the read-back is no news to the row.
  row.prompts.texts.clear();
  TransferRecord record = row.record;
  record.verified = outcome.success;
  RecordTransfer(Target(row), *row.write, record, outcome);
  RowFinished(row, outcome);
}

// Failure messages from the link are appended after the prompt texts. On success the bar is set to
// 100 and the text depends on whether verify was asked. On failure the label shows the first kept
// text, or the reason if there is none, and the tool tip lists every text and then the reason, one
// per line.
void FrmFleet::RowFinished(Row& row, const LinkOutcome& outcome) {
  row.outcome = outcome;
  row.prompts.Keep(outcome.failure);
  row.finishedAt = UtcTimeText(std::chrono::system_clock::now());
  QString text;
  if (outcome.success) {
    ++written_;
    row.bar->setValue(100);
    text =
        LangQ(ws_.Language, row.record.verifyAfter ? texts::kFleetVerified : texts::kFleetWritten);
  } else {
    // The radio's own message (wrong model, no answer, port error) says most; the reason in
    // the tool tip says the rest.
    const QString said =
        row.prompts.texts.empty() ? Q(outcome.reason) : Q(row.prompts.texts.front());
    text = LangQ(ws_.Language,
                 outcome.end == LinkEnd::Stopped ? texts::kFleetStopped : texts::kFleetFailed) +
           " " + said;
    QStringList all;
    for (const std::string& t : row.prompts.texts) all << Q(t);
    all << Q(outcome.reason);
    row.result->setToolTip(all.join('\n'));
  }
  row.result->setText(text);
  // Only the row that brings running_ to zero writes the summary: written_ successes out of
  // ticked_ rows.
  if (--running_ > 0) return;
  summary_->setText(LangQ(ws_.Language, texts::kFleetSummary).arg(written_).arg(ticked_));
  // The last session may still be inside its own handler: the buttons come back after it.
  QTimer::singleShot(0, this, [this] {
    UpdateButtons();
    emit AllFinished();
  });
}

// Rows without an outcome are left out. verified is set only when verify was asked, and numbers
// are joined with two spaces. Model and version come only from a session that started a write.
std::vector<report::FleetEntry> FrmFleet::FleetEntries() const {
  std::vector<report::FleetEntry> entries;
  for (const auto& row : rows_) {
    if (!row->outcome) continue;
    report::FleetEntry e;
    e.time = row->finishedAt;
    e.port = row->port;
    e.ok = row->outcome->success;
    if (row->record.verifyAfter) e.verified = row->outcome->success;
    for (const auto& [field, value] : row->record.numbers)
      e.numbers += (e.numbers.empty() ? "" : "  ") + value;
    // The write's session: kept aside while it was verified, else the row's own.
    const LinkSession* write = row->write ? row->write.get() : row->session.get();
    // The hash covers the image that was actually sent, the row's own copy or the shared one, from
    // FirstMovedAddress up to EndOfMovedBytes. With a first address of 256 and an end of 8448,
    // 8192 bytes are hashed.
    if (write && write->StartedOperation() == LinkOperation::Write) {
      if (const auto& id = write->Identification()) {
        e.model = id->ModelName;
        e.version = id->VersionText;
      }
      // The bytes that went over the line, hashed as the job log hashes them.
      if (e.ok) {
        const Workspace& sent = row->own ? *row->own : ws_;
        const std::uint32_t first = write->FirstMovedAddress();
        e.sha256 = Sha256Hex(sent.Image.span(first, write->EndOfMovedBytes() - first));
      }
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// The suggested name is the data file's base name plus "-fleet.pdf", in the data file's folder
// unless it was never saved. For example, "dir/site.v2.dat" becomes "dir/site.v2-fleet.pdf". An
// empty choice means the dealer cancelled.
void FrmFleet::CommandSheet_Click() {
  const std::vector<report::FleetEntry> entries = FleetEntries();
  if (entries.empty() || Running()) return;
  QFileInfo data(Q(ws_.DataFileName));
  const QString preset = (ws_.NeverSaved ? QString() : data.absolutePath() + "/") +
                         data.completeBaseName() + QStringLiteral("-fleet.pdf");
  const QString file = ChoosePdfFile(preset);
  if (file.isEmpty()) return;
  const report::Input input{ws_.Data,         ws_.Identity,
                            ws_.Embedded,     ws_.Language,
                            ws_.DataFileName, report::ReportDateTime(ws_.Language.IsChinese()),
                            entries};
  // The PDF holds the channel sheet followed by the fleet sheet, on A4 pages.
  const Status written =
      report::WriteReportPdf(input, {report::Section::ChannelSheet, report::Section::FleetSheet},
                             file.toStdString(), QPageSize(QPageSize::A4));
  if (!written)
    ws_.Prompts->Tell(ws_.LangText(texts::kFleetSheetFailed) + "\n" + written.error().OneLine(),
                      PromptIcon::Critical);
}

// When idle, the window may close. While a batch runs, a Yes stops only the active sessions and
// still returns false, so the window stays open.
bool FrmFleet::MayClose() {
  if (!Running()) return true;
  const PromptAnswer answer = ws_.Prompts->Ask(Prompt{
      ws_.LangText(texts::kFleetStopQuestion), PromptIcon::Question, PromptButtons::YesNo, {}});
  if (answer != PromptAnswer::Yes) return false;
  // Each row then says what its radio was left with; the window stays to show it.
  for (auto& row : rows_)
    if (row->session && row->session->Active()) row->session->Stop();
  return false;
}

// Both the Close button and the window's close box go through MayClose.
void FrmFleet::reject() {
  if (MayClose()) QDialog::reject();
}

// A refused close is ignored, so the window stays open.
void FrmFleet::closeEvent(QCloseEvent* event) {
  if (MayClose())
    QDialog::closeEvent(event);
  else
    event->ignore();
}

}  // namespace tr716
