// The main window's comforts beyond the radio's own commands: recent files, a data file named
// on the command line or dropped on the window, channel lists as CSV, undo and redo, and
// acting on several channel rows at once.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <set>

#include "base/atomic_file.h"
#include "files/channel_csv.h"
#include "files/data_file.h"
#include "image/undo_history.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"
#include "ui/common/status_line.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/frm_edit_several.h"
#include "ui/main/main_window.h"

namespace tr716 {

namespace {

// Settings key of the recent-file list, stored as a string list. RecentFiles reads it;
// AddRecentFile and OpenPath write it back.
constexpr const char* kRecentKey = "Files/Recent";

// Commands after which the data set belongs to another file or is new: nothing before them
// can be undone.
bool ReplacesDataSet(const QString& actionName) {
  // AfterCommand treats a change made by one of these commands as the start of a new history, not
  // as an undo step. If the data differs from the baseline afterwards, the history is cleared; if
  // not (for example a cancelled Open), it is kept.
  return actionName == "mnuFileNew" || actionName == "mnuFileOpen" || actionName == "MnuSetInit" ||
         actionName == "MnuModelInfo";
}

// Data sets are compared by their packed bytes: the settings record followed by the channel file.
// A field that neither packing writes therefore never makes two data sets differ for undo.
std::string DataBytes(const RadioDataSet& d) { return PackSettingsRecord(d) + PackChannelFile(d); }

// Builds the caption that undo names a step by. It uses the item's text, or its tool tip when the
// text is empty, without the accelerator and with trailing dots and ellipses cut. For example,
// "Import channels…" becomes "Import channels".
QString CommandLabel(const QAction* action) {
  // A tool-bar button is named after the menu item it stands for.
  if (const QAction* item = ButtonCommand(action)) action = item;
  QString text = WithoutAccelerator(action->text().isEmpty() ? action->toolTip() : action->text());
  while (text.endsWith('.') || text.endsWith(QChar(0x2026))) text.chop(1);
  return text.trimmed();
}

// The channel number as the grid's row header shows it, so undo captions and import summaries name
// rows the same way.
QString Label(int channelNo) { return ChannelGridModel::RowLabel(channelNo); }

}  // namespace

// ---- building -------------------------------------------------------------------------------

void FrmMain::BuildExtras() {
  // The history and baseline must exist before any command reports, since CommitChange does
  // nothing while history_ is null. The baseline starts as the data already loaded, so the first
  // command is compared with that.
  history_ = std::make_unique<UndoHistory>();
  baseline_ = ws_.Data;
  // Lets dragEnterEvent and dropEvent below receive files dragged onto the window.
  setAcceptDrops(true);
  // Extended selection lets Shift and Ctrl pick several rows, which SelectedRows turns into
  // channel numbers.
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  // File: export, import and the recent files, above Print.
  QMenu* file = Menu("mnuFile");
  QAction* print = Action("mnuFilePrint");
  const QList<QAction*> items = file->actions();
  const qsizetype printAt = items.indexOf(print);
  // If Print is not the first item, new items go before the item just above it; otherwise they go
  // before Print. When Print is absent, indexOf gives -1 and before is null, so Qt appends the
  // items at the end.
  QAction* before = printAt > 0 ? items.at(printAt - 1) : print;  // the separator above Print
  file->insertSeparator(before);
  // Each new item starts with its text id as caption. TextId stores that id (read back through
  // kTextIdProperty below) so a language switch can relabel it. Registering it in actions_ lets
  // Action(name) find it and brings it into the AfterCommand loop.
  const auto insertItem = [&](QMenu* menu, QAction* at, const char* name, int textId) {
    auto* action = new QAction(QString::number(textId), this);
    action->setObjectName(name);
    TextId(action, textId);
    menu->insertAction(at, action);
    actions_.insert(name, action);
    return action;
  };
  insertItem(file, before, "mnuFileExportCSV", 6601);
  insertItem(file, before, "mnuFileImportCSV", 6602);
  file->insertSeparator(before);
  // The submenu is registered twice under "mnuFileRecent": the menu in menus_ and its menu action
  // in actions_. Its items are rebuilt by RebuildRecentMenu, and their clicks reach the menus_
  // loop below.
  recentMenu_ = new QMenu(QString::number(6600), this);
  recentMenu_->setObjectName("mnuFileRecent");
  recentMenu_->menuAction()->setObjectName("mnuFileRecent");
  TextId(recentMenu_, 6600);
  file->insertMenu(before, recentMenu_);
  menus_.insert("mnuFileRecent", recentMenu_);
  actions_.insert("mnuFileRecent", recentMenu_->menuAction());

  // Edit: undo and redo first.
  QMenu* edit = Menu("mnuEdit");
  // For an empty Edit menu value(0) gives nullptr, and the items below are then appended.
  QAction* firstEdit = edit->actions().value(0);
  QAction* undo = insertItem(edit, firstEdit, "mnuEditUndo", 6610);
  QAction* redo = insertItem(edit, firstEdit, "mnuEditRedo", 6611);
  edit->insertSeparator(firstEdit);
  // Undo takes the platform's standard shortcut; Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
  undo->setShortcut(QKeySequence::Undo);
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

  // Channel: edit several.
  QMenu* channels = Menu("MnuCHEdit");
  channels->addSeparator();
  insertItem(channels, nullptr, "MnuCHEditSeveral", 6616);
  // These items were created with numbers as captions, so they take their text in the current
  // language here.
  recentMenu_->setTitle(LangQ(ws_.Language, 6600));
  for (const char* name :
       {"mnuFileExportCSV", "mnuFileImportCSV", "mnuEditUndo", "mnuEditRedo", "MnuCHEditSeveral"})
    Action(name)->setText(LangQ(ws_.Language, Action(name)->property(kTextIdProperty).toInt()));

  connect(Action("mnuFileExportCSV"), &QAction::triggered, this, [this] { ExportChannels(); });
  connect(Action("mnuFileImportCSV"), &QAction::triggered, this, [this] { ImportChannels(); });
  connect(undo, &QAction::triggered, this, [this] { UndoChange(); });
  connect(redo, &QAction::triggered, this, [this] { RedoChange(); });
  connect(Action("MnuCHEditSeveral"), &QAction::triggered, this, [this] { EditSeveralChannels(); });

  // The clipboard commands act on every selected row.
  const auto reroute = [this](const char* name, void (FrmMain::*slot)()) {
    // Each call removes every triggered connection from this item to this window, that is, the
    // single-row handler. It then connects the multi-row slot. This has to run before the
    // AfterCommand loop below, or that loop's connections would be removed too.
    QAction* action = Action(name);
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
  };
  reroute("MnuCHCut", &FrmMain::ChannelsCut);
  reroute("MnuCHCopy", &FrmMain::ChannelsCopy);
  reroute("MnuCHPaste", &FrmMain::ChannelsPaste);
  reroute("MnuCHDelete", &FrmMain::ChannelsDelete);

  // Every command is looked at once it has run: what it changed becomes one undo step named
  // after it. The handlers connected before this run first (the editors, the file and channel
  // commands); a tool-bar button reports after its item's handlers. A menu reports before
  // handlers connected later (the radio commands), so those record their own change: a
  // read starts the history afresh (ForgetUndo).
  for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
    // Each item in actions_ reports under its own key. A tool-bar button therefore reports under
    // the button's name, which AfterCommand maps for New and Open.
    QAction* action = it.value();
    const QString name = it.key();
    connect(action, &QAction::triggered, this,
            [this, name] { AfterCommand(name, ActionStep(name)); });
  }
  // QMenu::triggered fires for any item of the menu, including the recent-file entries not kept in
  // actions_. An item in both actions_ and a menu reports twice; the second CommitChange finds no
  // difference from the baseline and records nothing.
  for (QMenu* menu : menus_) {
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
      AfterCommand(action->objectName(), ActionStep(action->objectName()));
    });
  }
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The node's key sits in its UserRole data. The empty action name keeps a tree click from ever
    // counting as a data-set replacement.
    if (item) AfterCommand(QString(), "tree:" + item->data(0, Qt::UserRole).toString());
  });

  // Fills the recent-file submenu and sets the first undo and redo captions and enabled states.
  RebuildRecentMenu();
  ShowUndoState();
}

// Runs after every command. It decides whether the change becomes an undo step or empties the
// history, then keeps the data set's file at the top of the recent list.
void FrmMain::AfterCommand(const QString& actionName, const QString& step) {
  // A tool-bar button stands for its menu item.
  QString name = actionName;
  static const std::pair<const char*, const char*> kButtons[] = {{"TNewFile", "mnuFileNew"},
                                                                 {"TOpenFile", "mnuFileOpen"}};
  // Only New and Open have buttons mapped to their menu items here; any other button name is used
  // as it stands.
  for (const auto& [button, item] : kButtons)
    if (name == button) name = item;
  if (ReplacesDataSet(name)) {
    if (DataBytes(ws_.Data) != DataBytes(baseline_)) ForgetUndo();
  } else {
    CommitChange(step);
  }
  // Runs after any command once the data set has a file. AddRecentFile returns early when that
  // file is already first, so repeated commands write nothing.
  if (!ws_.NeverSaved) AddRecentFile(Q(ws_.DataFileName));
  ShowUndoState();  // also after a language switch, which resets the captions
}

// ---- undo and redo --------------------------------------------------------------------------

void FrmMain::CommitChange(const QString& what) {
  // history_ stays null until BuildExtras has run.
  if (!history_) return;
  // No change means no step. This covers a command that changed nothing and a second report of the
  // same command.
  if (DataBytes(ws_.Data) == DataBytes(baseline_)) return;
  // The history keeps the state before the change, under the step's label. The baseline then moves
  // to the current data, so the next command is measured from here.
  history_->Record(baseline_, what.toStdString());
  baseline_ = ws_.Data;
  ShowUndoState();
}

void FrmMain::ForgetUndo() {
  // Empties the history and takes the present data as the baseline, so later comparisons start
  // from the data set just loaded.
  history_->Clear();
  baseline_ = ws_.Data;
  ShowUndoState();
}

void FrmMain::UndoChange() {
  CommitChange(QString());  // a change not yet recorded is undone first
  // Undo writes the earlier state into ws_.Data and returns false when there is nothing to undo,
  // in which case nothing is redrawn.
  if (!history_->Undo(ws_.Data)) return;
  baseline_ = ws_.Data;
  // The identity follows the band of the restored data, so later band checks, such as the one in
  // ChannelsPaste, use that band. The tree and grid are then rebuilt from the restored data.
  if (ws_.Identity.BandCode != ws_.Data.BandCode) ws_.Identity.SetBand(ws_.Data.BandCode);
  LoadShowTree();
  ShowListByData();
  ShowUndoState();
}

void FrmMain::RedoChange() {
  if (DataBytes(ws_.Data) != DataBytes(baseline_)) CommitChange(QString());
  if (!history_->Redo(ws_.Data)) return;
  baseline_ = ws_.Data;
  if (ws_.Identity.BandCode != ws_.Data.BandCode) ws_.Identity.SetBand(ws_.Data.BandCode);
  LoadShowTree();
  ShowListByData();
  ShowUndoState();
}

// For example, "mnuFileImportCSV" becomes "action:mnuFileImportCSV". StepText turns that back into
// the item's caption.
QString FrmMain::ActionStep(const QString& actionName) { return "action:" + actionName; }

QString FrmMain::StepText(const std::string& step) const {
  const QString s = Q(step);
  // The step is split at the first colon only, so "channel:12" gives kind "channel" and what "12".
  // That becomes text 6613, a space and the row label of channel 12.
  const QString kind = s.section(':', 0, 0), what = s.section(':', 1);
  if (kind == "action") {
    if (const QAction* action = Action(what)) return CommandLabel(action);
  } else if (kind == "tree") {
    if (const QTreeWidgetItem* node = TreeNode(what)) return node->text(0);
  } else if (kind == "channel") {
    return LangQ(ws_.Language, 6613) + ' ' + Label(what.toInt());
  }
  // An unknown kind, an action that no longer exists or a tree node not shown falls back to the
  // raw step text.
  return s;
}

// Both return an empty text before BuildExtras has created the history.
QString FrmMain::UndoText() const { return history_ ? StepText(history_->UndoText()) : QString(); }
QString FrmMain::RedoText() const { return history_ ? StepText(history_->RedoText()) : QString(); }

void FrmMain::ShowUndoState() {
  QAction* undo = Action("mnuEditUndo");
  QAction* redo = Action("mnuEditRedo");
  if (!undo || !redo || !history_) return;
  // The caption is the bare word when nothing can be undone or redone; otherwise it is the word, a
  // space and the step's label.
  const auto caption = [this](int textId, const QString& what) {
    const QString base = LangQ(ws_.Language, textId);
    return what.isEmpty() ? base : base + QStringLiteral(" ") + what;
  };
  undo->setText(caption(6610, UndoText()));
  redo->setText(caption(6611, RedoText()));
  undo->setEnabled(history_->CanUndo());
  redo->setEnabled(history_->CanRedo());
  if (statusText_) {
    // What was just done, not "Undo …", which would read as if it had been taken back.
    statusText_->setText(history_->CanUndo() ? LangQ(ws_.Language, texts::kStepDone).arg(UndoText())
                                             : LangQ(ws_.Language, texts::kReady));
  }
}

// ---- files ----------------------------------------------------------------------------------

bool FrmMain::OpenPath(const QString& path) {
  // The question comes only when the data set is modified. Cancel, or Yes followed by a failed
  // save, stops before opening; No goes on and discards the changes.
  if (DataSetModified(ws_)) {
    const PromptAnswer answer = ws_.Prompts->Ask({ws_.Builtin(BuiltinText::ModifiedQuestion),
                                                  PromptIcon::Warning,
                                                  PromptButtons::YesNoCancel,
                                                  {}});
    if (answer == PromptAnswer::Cancel) return false;
    if (answer == PromptAnswer::Yes && !FileSave()) return false;
  }
  // The absolute path keeps a single spelling of each file in the recent list, so AddRecentFile
  // can collapse duplicates.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  OpenNotes notes;
  const Status opened = OpenDataFile(ws_, std::filesystem::path(absolute.toStdString()), &notes);
  // On failure the reason is shown and the current data set stays as it was.
  if (!opened) {
    ws_.Prompts->Tell(opened.error().TwoLines());
    if (!QFileInfo::exists(absolute)) {  // a recent file that has gone leaves the list
      QStringList recent = RecentFiles();
      recent.removeAll(absolute);
      OpenSettingsStore(ws_)->setValue(kRecentKey, recent);
      RebuildRecentMenu();
    }
    return false;
  }
  TellOpenNotes(ws_, notes);
  // The opened data becomes the baseline, and undo cannot reach back into the previous file.
  ForgetUndo();
  AddRecentFile(absolute);
  // The next file dialog starts in this file's folder.
  OpenSettingsStore(ws_)->setValue(kLastFolderKey, QFileInfo(absolute).absolutePath());
  ShowListByData();
  return true;
}

QStringList FrmMain::RecentFiles() const {
  // Empty entries are dropped and at most kRecentFiles are returned. For example, ten stored paths
  // yield the first eight.
  QStringList list = OpenSettingsStore(ws_)->value(kRecentKey).toStringList();
  list.removeAll(QString());
  return list.mid(0, kRecentFiles);
}

void FrmMain::AddRecentFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isAbsolute()) return;
  const QString file = info.absoluteFilePath();
  QStringList list = RecentFiles();
  // A file already at the front changes nothing and the menu is not rebuilt. Otherwise the file
  // moves to the front, the list is cut to kRecentFiles and written to disk at once.
  if (!list.isEmpty() && list.front() == file) return;
  list.removeAll(file);
  list.prepend(file);
  auto store = OpenSettingsStore(ws_);
  store->setValue(kRecentKey, list.mid(0, kRecentFiles));
  store->sync();
  RebuildRecentMenu();
}

void FrmMain::RebuildRecentMenu() {
  // Entries are numbered from 1 with an accelerator and named mnuFileRecent0 onwards. Each entry
  // keeps its own copy of its path; an empty list disables the submenu.
  recentMenu_->clear();
  const QStringList list = RecentFiles();
  for (int i = 0; i < list.size(); ++i) {
    const QString path = list.at(i);
    QAction* item = recentMenu_->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    item->setObjectName(QStringLiteral("mnuFileRecent%1").arg(i));
    connect(item, &QAction::triggered, this, [this, path] { OpenPath(path); });
  }
  recentMenu_->setEnabled(!list.isEmpty());
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
  // Only a single local file ending in .dat, in any letter case, is accepted. Anything else is
  // left unaccepted, so it cannot be dropped.
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile() &&
      urls.front().toLocalFile().endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
    event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // The checks are repeated here because the drop event carries its own data.
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  const QString path = urls.front().toLocalFile();
  if (!path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) return;
  event->acceptProposedAction();
  OpenPath(path);
}

// ---- channel lists --------------------------------------------------------------------------

QString FrmMain::ChooseCsvFile(FileDialogMode mode) {
  QString proposed = StartFolder();
  // Open starts in the start folder. Save proposes the data file's base name with .csv in that
  // folder, for example "radio.v2.dat" gives "radio.v2.csv", or "channels.csv" when the data set
  // has no file name.
  if (mode == FileDialogMode::Save) {
    QString base = QFileInfo(Q(FileNameOfPath(ws_.DataFileName))).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("channels");
    proposed = QDir(proposed).filePath(base + QStringLiteral(".csv"));
  }
  // A chooser set by tests replaces the dialog.
  const QString chosen =
      csvChooser_
          ? csvChooser_(mode, proposed)
          : RunFileDialog(this,
                          {mode, proposed, LangQ(ws_.Language, 6603) + QStringLiteral(" (*.csv)"),
                           QStringLiteral("csv"), QString(), QStringLiteral("dlgChannelList")});
  RememberFolder(chosen);
  return chosen;
}

void FrmMain::ExportChannels() {
  const QString path = ChooseCsvFile(FileDialogMode::Save);
  if (path.isEmpty()) return;
  // The CSV is written atomically. On failure only the reason is shown, with no status line.
  const Status written = WriteFileAtomically(std::filesystem::path(path.toStdString()),
                                             WriteChannelCsv(ws_.Data, ws_.Identity));
  if (!written) {
    ws_.Prompts->Tell(written.error().TwoLines());
    return;
  }
  ShowStatusLine(this,
                 LangQ(ws_.Language, texts::kChannelsExported).arg(QDir::toNativeSeparators(path)));
}

void FrmMain::ImportChannels() {
  const QString path = ChooseCsvFile(FileDialogMode::Open);
  if (path.isEmpty()) return;
  const Result<std::string> text = ReadWholeFile(std::filesystem::path(path.toStdString()));
  if (!text) {
    ws_.Prompts->Tell(text.error().TwoLines());
    return;
  }
  // The reasons for rows left out, and for a file refused, in the program's language.
  ChannelCsvOptions options{.text = ws_.Texts()};
  Result<ChannelCsvImport> plan = ReadChannelCsv(*text, ws_.Data, ws_.Identity, options);
  // The first read may hold back special channels in heldSpecials. Only if it did and the user
  // answers Yes to question 6641 is the file read again with foreignSpecials set.
  if (plan && !plan->heldSpecials.empty() &&
      ws_.Prompts->Ask({LangQ(ws_.Language, 6641).toStdString(),
                        PromptIcon::Question,
                        PromptButtons::YesNo,
                        {}}) == PromptAnswer::Yes) {
    options.foreignSpecials = true;
    plan = ReadChannelCsv(*text, ws_.Data, ws_.Identity, options);
  }
  // A failure of either read is shown, and nothing is changed.
  if (!plan) {
    ws_.Prompts->Tell(plan.error().TwoLines());
    return;
  }

  // What will change, then the warnings of rows that are taken, then the rows left out,
  // before anything is changed.
  QStringList added, changed;
  // Each change goes into the added or the changed list as a row label, in the plan's order.
  for (const CsvChannelChange& c : plan->changes)
    (c.kind == CsvChangeKind::Added ? added : changed) << Label(c.ChannelNo);
  QStringList lines;
  // The heading is 6609 when the file changes nothing and 6604 otherwise.
  lines << (plan->changes.empty() ? LangQ(ws_.Language, 6609) : LangQ(ws_.Language, 6604));
  if (!added.isEmpty())
    lines << LangQ(ws_.Language, 6605).arg(added.size()).arg(added.join(QStringLiteral(", ")));
  if (!changed.isEmpty())
    lines << LangQ(ws_.Language, 6606).arg(changed.size()).arg(changed.join(QStringLiteral(", ")));
  // Each problem list shows at most 12 rows, then an ellipsis. For example, 15 skipped rows show
  // 12 lines and "…".
  constexpr std::size_t kShownRows = 12;
  const auto list = [&](int heading, const std::vector<CsvRowProblem>& rows) {
    if (rows.empty()) return;
    lines << LangQ(ws_.Language, heading);
    for (std::size_t i = 0; i < rows.size() && i < kShownRows; ++i)
      lines << LangQ(ws_.Language, 6608) + QStringLiteral(" %1: ").arg(rows[i].line) +
                   Q(rows[i].text);
    if (rows.size() > kShownRows) lines << QStringLiteral("\u2026");
  };
  list(6640, plan->warnings);
  list(6607, plan->skipped);

  // With no change the summary is only shown; otherwise nothing is applied unless the user chooses
  // OK.
  if (plan->changes.empty()) {
    ws_.Prompts->Tell(lines.join('\n').toStdString(), PromptIcon::Information);
    return;
  }
  if (ws_.Prompts->Ask(
          {lines.join('\n').toStdString(), PromptIcon::Question, PromptButtons::OkCancel, {}}) !=
      PromptAnswer::Ok)
    return;
  // The import is applied in one go and recorded as a single undo step, then the grid is redrawn.
  ApplyChannelCsv(ws_.Data, *plan);
  CommitChange(ActionStep("mnuFileImportCSV"));
  ShowListByData();
}

// ---- several channels -----------------------------------------------------------------------

std::vector<int> FrmMain::SelectedRows() const {
  // The set removes duplicates, so a row selected across all its columns counts once, and it keeps
  // the rows in ascending order.
  std::set<int> rows;
  if (const QItemSelectionModel* selection = grid_->selectionModel()) {
    for (const QModelIndex& index : selection->selectedIndexes()) rows.insert(index.row() + 1);
  }
  // Zero or one selected row falls back to the current row, or to an empty list when there is no
  // current row.
  if (rows.size() <= 1) {
    const int current = CurrentRow();
    return current >= 1 ? std::vector<int>{current} : std::vector<int>{};
  }
  return {rows.begin(), rows.end()};
}

void FrmMain::SelectRows(int first, int last) {
  // first is clamped to 1..kRows and last to first..kRows, so a reversed range collapses to one
  // row. For example, SelectRows(5, 3) selects row 5 only.
  first = std::clamp(first, 1, ChannelGridModel::kRows);
  last = std::clamp(last, first, ChannelGridModel::kRows);
  SetCurrentRow(first);
  const QItemSelection range(model_->index(first - 1, 0),
                             model_->index(last - 1, ChannelGridModel::kColumns - 1));
  // ClearAndSelect with Rows replaces the old selection with whole rows, so SelectedRows returns
  // exactly this range.
  grid_->selectionModel()->select(range,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FrmMain::ChannelsCopy() {
  const std::vector<int> rows = SelectedRows();
  // Clearing first means a single-row copy leaves no stale multi-row copy behind.
  clipRows_.clear();
  if (rows.size() <= 1) {
    SetCHEdit(ChannelEdit::Copy, 0);
    return;
  }
  // An empty row is copied as an empty record: pasting it empties its target row, as the
  // single-row paste of an empty clipboard does.
  for (int r : rows) {
    const auto it =
        std::find_if(ws_.Data.Channels.begin(), ws_.Data.Channels.end(),
                     [r](const ChannelRecord& c) { return c.ChannelNo == r && c.InUse == 1; });
    // Records are kept in ascending row order, and the first becomes the single clipboard below.
    // This lets a later single-row copy be detected in ChannelsPaste.
    clipRows_.push_back(it != ws_.Data.Channels.end() ? *it : BlankChannel(r));
  }
  ws_.Clipboard = clipRows_.front();
  ws_.ChannelClipboardFilled[0] = true;
}

void FrmMain::ChannelsCut() {
  const std::vector<int> rows = SelectedRows();
  if (rows.size() <= 1) {
    clipRows_.clear();
    SetCHEdit(ChannelEdit::Cut, 0);
  } else {
    // ChannelsCopy fills clipRows_ before the rows are emptied and redrawn. The commit then makes
    // the whole cut one undo step.
    ChannelsCopy();
    for (int r : rows) {
      DeleteChannel(ws_.Data.Channels, r, false);
      ReShowGrid(r);
    }
  }
  CommitChange(ActionStep("MnuCHCut"));
}

void FrmMain::ChannelsPaste() {
  if (!ws_.ChannelClipboardFilled[0]) return;
  // Several rows belong to the clipboard only while their first is still what it holds.
  const bool several = clipRows_.size() > 1 && ws_.Clipboard == clipRows_.front();
  // A copy made before another file or a radio's read brought another band may not fit this
  // one: such a channel would be written out of band, so nothing is pasted.
  for (const ChannelRecord& c : several ? clipRows_ : std::vector<ChannelRecord>{ws_.Clipboard}) {
    // Empty records are not checked; they are pasted as empty rows.
    if (c.InUse != 1) continue;
    if (const auto problem =
            ChannelValuesProblem(c, ws_.Identity, ReceiveBand::Holds, ws_.Texts())) {
      ws_.Prompts->Tell(FillText(ws_.LangText(texts::kPasteOutOfBand), problem->reason),
                        PromptIcon::Warning);
      return;
    }
  }
  if (!several) {
    SetCHEdit(ChannelEdit::Paste, 0);
  } else {
    // Several rows start at the current row. For example, four records pasted from row r end at
    // r+3, which must not pass kNumberedChannels.
    const int first = CurrentRow();
    if (first < 1) return;
    const int last = first + static_cast<int>(clipRows_.size()) - 1;
    if (last > kNumberedChannels) {
      ws_.Prompts->Tell(LangQ(ws_.Language, 6615).toStdString(), PromptIcon::Warning);
      return;
    }
    for (std::size_t i = 0; i < clipRows_.size(); ++i) {
      const int row = first + static_cast<int>(i);
      PasteChannel(ws_.Data.Channels, clipRows_[i], row, false);
      ReShowGrid(row);
    }
    // The pasted range ends up selected, so the next command acts on the same rows.
    SelectRows(first, last);
  }
  CommitChange(ActionStep("MnuCHPaste"));
}

void FrmMain::ChannelsDelete() {
  const std::vector<int> rows = SelectedRows();
  if (rows.size() <= 1) {
    // A single row goes through the classic channel clipboard; several rows are emptied and
    // redrawn one by one before the single commit.
    SetCHEdit(ChannelEdit::Delete, 0);
  } else {
    for (int r : rows) {
      DeleteChannel(ws_.Data.Channels, r, false);
      ReShowGrid(r);
    }
  }
  CommitChange(ActionStep("MnuCHDelete"));
}

void FrmMain::EditSeveralChannels() {
  const std::vector<int> rows = SelectedRows();
  std::vector<ChannelRecord> targets;
  // Only rows that hold a channel in use are edited; empty rows are skipped. With no such channel,
  // no dialog opens.
  for (int r : rows) {
    for (const ChannelRecord& c : ws_.Data.Channels)
      if (c.ChannelNo == r && c.InUse == 1) targets.push_back(c);
  }
  if (targets.empty()) return;
  bool accepted = false;
  if (severalEditor_) {
    accepted = severalEditor_(targets);
  } else {
    // The dialog is told how many channels it changes, and ApplyTo edits the copies only after OK.
    FrmEditSeveral dialog(ws_, static_cast<int>(targets.size()), this);
    accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) dialog.ApplyTo(targets);
  }
  if (!accepted) return;
  // Every record with an edited channel number is replaced by its edited copy and its row redrawn.
  // The commit then makes all of them one undo step.
  for (const ChannelRecord& t : targets) {
    for (ChannelRecord& c : ws_.Data.Channels)
      if (c.ChannelNo == t.ChannelNo) c = t;
    ReShowGrid(t.ChannelNo);
  }
  CommitChange(ActionStep("MnuCHEditSeveral"));
}

}  // namespace tr716
