#include "ui/fleet/frm_fleet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "model/workspace.h"
#include "platform/qt_serial_port.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"

namespace tr716 {

namespace {
constexpr int kTitleText = 7164;     // "Write to &several radios..."
constexpr int kLabelText = 7165;     // "Tick the ports of the radios to write:"
constexpr int kWritingText = 7166;   // "Writing..."
constexpr int kWrittenText = 7167;   // "Written"
constexpr int kFailedText = 7168;    // "Failed:"
constexpr int kStoppedText = 7169;   // "Stopped:"
constexpr int kStopQuestion = 7170;  // stop the writes in progress?
constexpr int kSummaryText = 7171;   // "%1 of %2 radio(s) written."
constexpr int kWriteText = 7160;     // "&Write"
constexpr int kConfirmText = 6624;   // "Write the data set to the %1 radios ticked?"
constexpr int kCloseText = 7155;     // "Close"

// A row's questions and messages: nothing is shown while the batch runs; every text is kept
// for the row's result, and each question takes its non-interactive answer.
class RowPrompts : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override {
    std::string text = prompt.text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    texts.push_back(std::move(text));
    return NonInteractiveAnswer(prompt.buttons);
  }
  std::vector<std::string> texts;
};
}  // namespace

struct FrmFleet::Row {
  std::string port;
  QCheckBox* check = nullptr;
  QProgressBar* bar = nullptr;
  QLabel* result = nullptr;
  RowPrompts prompts;
  std::unique_ptr<SerialPort> serial;
  std::unique_ptr<ResponseTimer> timer;
  std::unique_ptr<LinkSession> session;  // declared last: goes before its port and timer
  std::optional<LinkOutcome> outcome;
};

FrmFleet::FrmFleet(Workspace& ws, const std::vector<std::string>& ports, FleetPortMaker makePort,
                   TransferRecord record, QWidget* parent)
    : QDialog(parent), ws_(ws), makePort_(std::move(makePort)), record_(std::move(record)) {
  setObjectName("FrmFleet");
  setModal(true);
  ApplyLanguage(this, ws.Language);
  setWindowTitle(CaptionAsTitle(LangQ(ws.Language, kTitleText)));

  auto* label = new QLabel(LangQ(ws.Language, kLabelText), this);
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
    grid->addWidget(row->check, r, 0);
    grid->addWidget(row->bar, r, 1);
    grid->addWidget(row->result, r, 2);
    connect(row->check, &QCheckBox::toggled, this, [this] { UpdateButtons(); });
    rows_.push_back(std::move(row));
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(static_cast<int>(ports.size()), 1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);

  summary_ = new QLabel(this);
  summary_->setObjectName("LabelSummary");
  write_ = new QPushButton(LangQ(ws.Language, kWriteText), this);
  write_->setObjectName("CommandWrite");
  write_->setDefault(true);
  close_ = new QPushButton(LangQ(ws.Language, kCloseText), this);
  close_->setObjectName("CommandClose");
  close_->setAutoDefault(false);
  connect(write_, &QPushButton::clicked, this, [this] {
    if (ConfirmWrite()) StartWrite();
  });
  connect(close_, &QPushButton::clicked, this, &FrmFleet::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(write_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);
  resize(640, 360);
  if (!rows_.empty()) rows_.front()->check->setFocus();
  UpdateButtons();
}

FrmFleet::~FrmFleet() {
  // A window that goes under running writes (the program closing) gives them up; each
  // session closes its port.
  for (auto& row : rows_)
    if (row->session && row->session->Active()) row->session->Abort("the window was closed");
}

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

bool FrmFleet::Running() const { return running_ > 0; }

void FrmFleet::UpdateButtons() {
  bool any = false;
  for (const auto& row : rows_) {
    row->check->setEnabled(!Running());
    any = any || row->check->isChecked();
  }
  write_->setEnabled(!Running() && any);
}

bool FrmFleet::ConfirmWrite() {
  int ticked = 0;
  for (const auto& row : rows_) ticked += row->check->isChecked() ? 1 : 0;
  if (ticked == 0) return false;
  return ws_.Prompts->Ask(Prompt{LangQ(ws_.Language, kConfirmText).arg(ticked).toStdString(),
                                 PromptIcon::Question,
                                 PromptButtons::OkCancel,
                                 {}}) == PromptAnswer::Ok;
}

bool FrmFleet::StartWrite() {
  if (Running()) return false;
  std::vector<Row*> ticked;
  for (auto& row : rows_)
    if (row->check->isChecked()) ticked.push_back(row.get());
  if (ticked.empty()) return false;
  // One image for every radio; data that does not encode stops it before any port opens.
  if (const Status encoded = PrepareWriteImage(ws_); !encoded) {
    ws_.Prompts->Tell(encoded.error().TwoLines());
    return false;
  }

  ticked_ = static_cast<int>(ticked.size());
  written_ = 0;
  summary_->clear();
  std::vector<LinkSession*> started;
  for (Row* row : ticked) {
    row->session.reset();
    row->outcome.reset();
    row->prompts.texts.clear();
    row->bar->setValue(0);
    row->result->setText(LangQ(ws_.Language, kWritingText));
    row->result->setToolTip({});
    row->serial = makePort_(row->port);
    row->timer = std::make_unique<platform::QtResponseTimer>();

    LinkEvents events;
    QProgressBar* bar = row->bar;
    events.progress = [bar](int percent) { bar->setValue(percent); };
    events.finished = [this, row](const LinkOutcome& outcome) { RowFinished(*row, outcome); };
    TransferOptions options;
    options.portName = row->port;
    options.confirm = false;
    options.prompts = &row->prompts;
    options.record = record_;
    ++running_;
    TransferStart start =
        BeginWriteOfPreparedImage(ws_, *row->serial, *row->timer, options, std::move(events));
    if (!start.session) {
      RowFinished(*row, LinkOutcome{true, false, start.error});
      continue;
    }
    row->session = std::move(start.session);
    started.push_back(row->session.get());
  }
  UpdateButtons();
  for (LinkSession* session : started) session->SendProgram();
  return true;
}

void FrmFleet::RowFinished(Row& row, const LinkOutcome& outcome) {
  row.outcome = outcome;
  QString text;
  if (outcome.success) {
    ++written_;
    row.bar->setValue(100);
    text = LangQ(ws_.Language, kWrittenText);
  } else {
    // The radio's own message (wrong model, no answer, port error) says most; the reason in
    // the tool tip says the rest.
    const QString said =
        row.prompts.texts.empty() ? Q(outcome.reason) : Q(row.prompts.texts.front());
    text = LangQ(ws_.Language, outcome.end == LinkEnd::Stopped ? kStoppedText : kFailedText) + " " +
           said;
    QStringList all;
    for (const std::string& t : row.prompts.texts) all << Q(t);
    all << Q(outcome.reason);
    row.result->setToolTip(all.join('\n'));
  }
  row.result->setText(text);
  if (--running_ > 0) return;
  summary_->setText(LangQ(ws_.Language, kSummaryText).arg(written_).arg(ticked_));
  // The last session may still be inside its own handler: the buttons come back after it.
  QTimer::singleShot(0, this, [this] {
    UpdateButtons();
    emit AllFinished();
  });
}

bool FrmFleet::MayClose() {
  if (!Running()) return true;
  const PromptAnswer answer = ws_.Prompts->Ask(
      Prompt{ws_.LangText(kStopQuestion), PromptIcon::Question, PromptButtons::YesNo, {}});
  if (answer != PromptAnswer::Yes) return false;
  // Each row then says what its radio was left with; the window stays to show it.
  for (auto& row : rows_)
    if (row->session && row->session->Active()) row->session->Stop();
  return false;
}

void FrmFleet::reject() {
  if (MayClose()) QDialog::reject();
}

void FrmFleet::closeEvent(QCloseEvent* event) {
  if (MayClose())
    QDialog::closeEvent(event);
  else
    event->ignore();
}

}  // namespace tr716
