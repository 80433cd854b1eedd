#include "ui/editors/frm_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/new_data_set.h"
#include "image/workspace.h"
#include "model/model_identity.h"
#include "model/option_rules.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/editors/editor_widgets.h"

using namespace tr716;
using namespace tr716::editors;

FrmModel::FrmModel(tr716::Workspace& ws, SaveQuestion askSave, QWidget* parent)
    : QDialog(parent), ws_(ws), askSave_(std::move(askSave)) {
  setObjectName(QStringLiteral("FrmModel"));
  setModal(true);
  for (int i = 0; i < 2; ++i) {
    Combo1[i] = NamedList(this, QStringLiteral("Combo1_%1").arg(i));
    Label1[i] = NamedLabel(this, QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setBuddy(Combo1[i]);
  }
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

  TextId(this, 2300);
  TextId(Label1[0], 2301);
  TextId(Label1[1], 2302);
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);  // the gap between a caption and its list
  for (int i = 0; i < 2; ++i) {
    grid->addWidget(Label1[i], i, 0);
    grid->addWidget(Combo1[i], i, 1);
  }
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  SetItems(Combo1[0], {QString::fromLatin1(tr716::kDefaultBrandName)});
  ShowIndex(Combo1[0], 0);
  Combo1[0]->setEnabled(false);
  SetItems(Combo1[1], ToQStrings(tr716::BandListItems()));
  // A code without a place in the list (from an old or foreign file) opens on the default
  // band text, which is what the title bar shows for it.
  openedPosition_ = tr716::BandPositionOfCode(ws_.Identity.BandCode);
  ShowIndex(Combo1[1], openedPosition_);

  connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(Combo1[1], CommandOK);
  setTabOrder(CommandOK, CommandCancel);
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  Combo1[1]->setFocus();
}

void FrmModel::CommandOK_Click() {
  const int position = Combo1[1]->currentIndex();
  // An untouched list changes nothing, also for a code the list cannot show.
  if (position < 0 || position == openedPosition_) {
    accept();
    return;
  }
  const std::int16_t code = tr716::BandCodeAtPosition(position);
  // The new data set replaces everything: unsaved changes first, then the clearing itself.
  if (askSave_ && !askSave_()) {
    accept();
    return;
  }
  const tr716::PromptAnswer answer = ws_.Prompts->Ask(
      {ws_.Builtin(tr716::BuiltinText::ModelChangeClears), tr716::PromptIcon::Warning,
       tr716::PromptButtons::OkCancel, ws_.Builtin(tr716::BuiltinText::WarningTitle)});
  if (answer == tr716::PromptAnswer::Ok) {
    ws_.Identity.SetBand(code);
    tr716::NewDataSet(ws_);
    bandChanged_ = true;
  }
  accept();
}
