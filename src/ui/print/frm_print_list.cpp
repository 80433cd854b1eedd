/*
 * A modal dialog chooses report groups by check box, or the single channel-sheet layout, and sends
 * the report to a printer, a preview or a PDF file. The constructor prepares one QPrinter that
 * every command shares: high resolution, 10 mm margins and the report title as document name. It
 * fixes the report's date text, builds the controls, sets captions, and then installs the default
 * desktop hooks, which tests may replace. Each output command first checks through AnyTicked that
 * Sections() is not empty. It then builds a report::Input from the workspace and passes it, with
 * the sections, to the report painter. A failure shows a critical prompt and keeps the dialog
 * open; only a successful print closes it.
 */
#include "ui/print/frm_print_list.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "image/workspace.h"
#include "platform/report_painter.h"
#include "ui/common/apply_language.h"
#include "ui/common/file_dialog.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/common/status_line.h"

namespace tr716 {

namespace {

using report::Section;

// The boxes in the order they stand, with the group each selects (boxes 1 and 2 select
// nothing and are never shown).
constexpr std::pair<int, Section> kBoxes[] = {
    {0, Section::Channels}, {3, Section::Options},  {4, Section::Dtmf},     {5, Section::TwoTone},
    {6, Section::FiveTone}, {7, Section::CommBook}, {8, Section::Embedded}, {9, Section::Alert}};

}  // namespace

FrmPrintList::FrmPrintList(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("FrmPrintList"));
  setModal(true);
  printer_->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  printer_->setDocName(Q(ws_.Builtin(BuiltinText::ReportTitle)));
  // The time stamp is taken once, so every print, preview and PDF made from this dialog carries
  // the same date and time.
  dateTime_ = report::ReportDateTime(ws_.Language.IsChinese());
  CreateControls();
  SetCaptions();

  ChoosePrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  ChoosePageSetup = [this](QPrinter& printer) {
    QPageSetupDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  // The preview emits paintRequested whenever it needs pages. `paint` is captured by reference,
  // which works because preview.exec() blocks until the preview closes, while the caller's
  // function is still alive.
  ShowPreview = [this](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&paint](QPrinter* p) { paint(p); });
    preview.exec();
  };
  // Returns the chosen path, or an empty string on cancel. `preset` is the suggested file name.
  ChoosePdfFile = [this](const QString& preset) {
    return RunFileDialog(
        this, {FileDialogMode::Save, preset, LangQ(ws_.Language, texts::kPdfFilter),
               QStringLiteral("pdf"), WithoutAccelerator(LangQ(ws_.Language, texts::kPrintPdf))});
  };
}

FrmPrintList::~FrmPrintList() = default;

void FrmPrintList::CreateControls() {
  auto* boxes = new QVBoxLayout;
  OptionFull = new QRadioButton(this);
  OptionFull->setObjectName(QStringLiteral("OptionFull"));
  OptionFull->setChecked(true);
  OptionSheet = new QRadioButton(this);
  OptionSheet->setObjectName(QStringLiteral("OptionSheet"));
  boxes->addWidget(OptionFull);
  // Only the indexes listed in kBoxes get a box. Check1[1] and Check1[2] stay null, so every loop
  // over the boxes walks kBoxes rather than Check1.
  for (const auto& [index, section] : kBoxes) {
    (void)section;
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("Check1_%1").arg(index));
    Check1[static_cast<std::size_t>(index)] = box;
    boxes->addWidget(box);
  }
  boxes->addWidget(OptionSheet);
  boxes->addStretch(1);

  const auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, only Command1, made default below, reacts to Enter.
    b->setAutoDefault(false);
    return b;
  };
  CommandSelAll = button("CommandSelAll");
  CommandClrAll = button("CommandClrAll");
  CommandSet = button("CommandSet");
  Command1 = button("Command1");
  Command1->setDefault(true);
  CommandPreview = button("CommandPreview");
  CommandPdf = button("CommandPdf");
  Command2 = button("Command2");

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {CommandSelAll, CommandClrAll, CommandSet}) buttons->addWidget(b);
  buttons->addSpacing(12);
  for (QPushButton* b : {Command1, CommandPreview, CommandPdf, Command2}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(16, 14, 16, 14);
  top->setSpacing(24);
  top->addLayout(boxes);
  top->addLayout(buttons);
  // The dialog's size follows the layout's size hint and cannot be changed by the user.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Tab order: the Full choice, the boxes in kBoxes order, the Sheet choice, then the buttons from
  // top to bottom.
  QWidget* previous = OptionFull;
  for (const auto& [index, section] : kBoxes) {
    (void)section;
    QWidget* w = Check1[static_cast<std::size_t>(index)];
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  for (QWidget* w : {static_cast<QWidget*>(OptionSheet), static_cast<QWidget*>(CommandSelAll),
                     static_cast<QWidget*>(CommandClrAll), static_cast<QWidget*>(CommandSet),
                     static_cast<QWidget*>(Command1), static_cast<QWidget*>(CommandPreview),
                     static_cast<QWidget*>(CommandPdf), static_cast<QWidget*>(Command2)}) {
    setTabOrder(previous, w);
    previous = w;
  }

  // Ticks or clears every shown box. It is copied into the two button lambdas.
  const auto tickAll = [this](bool on) {
    for (const auto& [index, section] : kBoxes) {
      (void)section;
      Check1[static_cast<std::size_t>(index)]->setChecked(on);
    }
  };
  connect(CommandSelAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
  connect(CommandClrAll, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
  // Cancelling the set-up dialog leaves the printer as it was; it is no error.
  connect(CommandSet, &QPushButton::clicked, this, [this] { ChoosePageSetup(*printer_); });
  connect(Command1, &QPushButton::clicked, this, &FrmPrintList::CommandPrint_Click);
  connect(CommandPreview, &QPushButton::clicked, this, &FrmPrintList::CommandPreview_Click);
  connect(CommandPdf, &QPushButton::clicked, this, &FrmPrintList::CommandPdf_Click);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // The sheet has its own content: the groups' boxes rest while it is chosen.
  connect(OptionSheet, &QRadioButton::toggled, this, [this](bool sheet) {
    for (const auto& [index, section] : kBoxes) {
      (void)section;
      Check1[static_cast<std::size_t>(index)]->setEnabled(!sheet);
    }
    CommandSelAll->setEnabled(!sheet);
    CommandClrAll->setEnabled(!sheet);
  });
  // The channels box, the first in kBoxes, gets the initial focus.
  Check1[0]->setFocus();
}

void FrmPrintList::SetCaptions() {
  TextId(this, 3008);
  TextId(Check1[9], 2600);
  TextId(OptionFull, texts::kPrintFull);
  TextId(OptionSheet, texts::kPrintSheet);
  for (const auto& [button, n] : {std::pair{CommandSelAll, texts::kPrintSelectAll},
                                  {CommandClrAll, texts::kPrintClearAll},
                                  {CommandSet, texts::kPrintSet},
                                  {Command1, texts::kPrintPrint},
                                  {CommandPreview, texts::kPrintPreview},
                                  {CommandPdf, texts::kPrintPdf},
                                  {Command2, texts::kCancel}})
    TextId(button, n);
  ApplyLanguage(this, ws_.Language);
  // This runs after ApplyLanguage, so these workspace built-in texts are the captions left on
  // these boxes. The last box keeps its caption from TextId.
  const std::pair<int, BuiltinText> builtin[] = {
      {0, BuiltinText::PrintChannel}, {3, BuiltinText::PrintOption},
      {4, BuiltinText::PrintDtmf},    {5, BuiltinText::Print2Tone},
      {6, BuiltinText::Print5Tone},   {7, BuiltinText::PrintCommBook},
      {8, BuiltinText::PrintEmbedded}};
  for (const auto& [index, text] : builtin)
    Check1[static_cast<std::size_t>(index)]->setText(Q(ws_.Builtin(text)));
}

QCheckBox* FrmPrintList::Box(Section section) const {
  // A linear search over kBoxes. ChannelSheet, and any other section not listed there, gives
  // nullptr.
  for (const auto& [index, s] : kBoxes)
    if (s == section) return Check1[static_cast<std::size_t>(index)];
  return nullptr;
}

std::vector<Section> FrmPrintList::Sections() const {
  // The sheet layout returns ChannelSheet alone, whatever is ticked. Otherwise the order follows
  // kBoxes, not the order in which boxes were ticked.
  if (OptionSheet->isChecked()) return {Section::ChannelSheet};
  std::vector<Section> out;
  for (const auto& [index, section] : kBoxes)
    if (Check1[static_cast<std::size_t>(index)]->isChecked()) out.push_back(section);
  return out;
}

bool FrmPrintList::AnyTicked() {
  // Under the sheet layout this is true, because Sections() then has one element.
  if (!Sections().empty()) return true;
  ws_.Prompts->Tell(ws_.Builtin(BuiltinText::PrintNothingSelected), PromptIcon::Warning);
  return false;
}

report::Input FrmPrintList::MakeInput() const {
  return report::Input{
      ws_.Data, ws_.Identity, ws_.Embedded, ws_.Language, ws_.DataFileName, dateTime_, {}};
}

void FrmPrintList::ShowError(const Error& error) {
  ws_.Prompts->Tell(error.TwoLines(), PromptIcon::Critical);
}

void FrmPrintList::CommandPrint_Click() {
  // The ticks are checked before the printer dialog opens, so the user is never asked for a
  // printer when there is nothing to print.
  if (!AnyTicked()) return;
  if (!ChoosePrinter(*printer_)) return;  // the user's own cancel: nothing to say
  const Status printed = report::PaintReport(MakeInput(), Sections(), *printer_);
  if (!printed) {
    // Pages already sent stay printed; the dialog stays open for another try.
    ShowError(MakeError(ws_.LangText(texts::kPrintFailed), printed.error().OneLine()));
    return;
  }
  accept();
}

void FrmPrintList::CommandPreview_Click() {
  if (!AnyTicked()) return;
  const report::Input input = MakeInput();
  const std::vector<Section> sections = Sections();
  // `input` and `sections` are captured by reference and stay alive until ShowPreview returns.
  // Each failed repaint shows its own error.
  ShowPreview(*printer_, [&](QPrinter* printer) {
    if (const Status painted = report::PaintReport(input, sections, *printer); !painted)
      ShowError(MakeError(ws_.LangText(texts::kPrintFailed), painted.error().OneLine()));
  });
}

void FrmPrintList::CommandPdf_Click() {
  if (!AnyTicked()) return;
  // The data file's name with ".pdf", beside it once the data set has been saved.
  QFileInfo data(Q(ws_.DataFileName));
  // For example, a saved file C:/data/radio.dat gives C:/data/radio.pdf. A data set never saved
  // gives just radio.pdf, leaving the folder to the dialog. completeBaseName drops only the last
  // suffix, so a.b.dat gives a.b.pdf.
  const QString preset = (ws_.NeverSaved ? QString() : data.absolutePath() + "/") +
                         data.completeBaseName() + QStringLiteral(".pdf");
  const QString file = ChoosePdfFile(preset);
  if (file.isEmpty()) return;
  // The PDF uses the printer's page size, so it follows the paper chosen through Set. The path is
  // passed as UTF-8.
  const Status written = report::WriteReportPdf(MakeInput(), Sections(), file.toStdString(),
                                                printer_->pageLayout().pageSize());
  if (!written) {
    ShowError(MakeError(ws_.LangText(texts::kPdfFailed), written.error().OneLine()));
    return;
  }
  // On success the dialog stays open and reports the written path, in native separators, on its
  // status line.
  ShowStatusLine(this, LangQ(ws_.Language, texts::kPdfDone).arg(QDir::toNativeSeparators(file)));
}

}  // namespace tr716
