/*
 * Turns the port diagnosis into readable text and shows it in a read-only, selectable box with a
 * Close button. FindingsText is static, so the same text can be built without opening the dialog;
 * the constructor calls it once, so the findings stay as they were when the dialog opened.
 */
#include "ui/link/frm_port_doctor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"

using namespace tr716;

QString FrmPortDoctor::FindingsText(const tr716::LanguageState& lang,
                                    const std::vector<std::string>& ports,
                                    const tr716::PortDoctorView& view) {
  // With no ports at all there is nothing to diagnose, and only one message is returned.
  if (ports.empty()) return QString::fromStdString(LangText(lang, texts::kDoctorNoPorts));
  const TextLookup text = LookupOf(lang);
  const std::string fix = LangText(lang, texts::kDoctorFix);
  std::string out;
  for (const std::string& port : ports) {
    const std::string shown = PortDisplayName(port, lang).toStdString();
    const std::vector<PortFinding> findings = DiagnosePort(port, view, text);
    // A blank line separates the blocks of two ports; none comes before the first.
    if (!out.empty()) out += "\n";
    // A port without findings gets a single line naming it instead of a header with an empty list.
    if (findings.empty()) {
      out += FillText(LangText(lang, texts::kDoctorNothingFound), shown) + "\n";
      continue;
    }
    out += shown + ":\n";
    for (const PortFinding& f : findings) {
      out += "  " + f.text + "\n";
      // Each finding is indented two spaces and its fix four, so a port gives "name:", then "
      // finding", then "    fix" lines.
      if (!f.fix.empty()) out += "    " + FillText(fix, f.fix) + "\n";
    }
  }
  return QString::fromStdString(out);
}

FrmPortDoctor::FrmPortDoctor(const tr716::LanguageState& lang,
                             const std::vector<std::string>& ports,
                             const tr716::PortDoctorView& view, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmPortDoctor");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  tr716::TextId(this, texts::kDoctorTitle);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName("TextFindings");
  text_->setReadOnly(true);
  // Commands in the fixes are meant to be copied into a terminal.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The text is built once here, from the view passed in.
  text_->setPlainText(FindingsText(lang, ports, view));
  text_->setMinimumSize(tr716::TwipsToPixels(8400), tr716::TwipsToPixels(3600));

  auto* close = new QPushButton(this);
  close->setObjectName("CommandClose");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  ApplyLanguage(this, lang);
  SetCloseHelpCaptions(this, lang.LanguageIndex);
  // Screen readers name the box after the window title.
  text_->setAccessibleName(windowTitle());  // the findings have no label of their own
  tr716::FitToScreen(this);
  close->setFocus();
}
