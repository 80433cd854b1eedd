/*
 * Builds and runs the main window: menus, tool bar, status-bar clock, a feature tree beside the
 * channel grid, and the file, channel-clipboard, language and geometry commands. Menu items and
 * tool buttons are QActions stored in actions_ by object name. Buttons trigger their menu item and
 * follow its enabled state, and tree nodes trigger an item through kTreeNodes unless a handler is
 * installed for their key. The constructor's order matters: the menus must exist before the tool
 * bar and ConnectCommands look items up. ShowListByData is the redraw after any change to the
 * data, and closeEvent asks about saving, closes the other windows and stores the geometry and
 * feature flags.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "files/data_file.h"
#include "files/new_data_set.h"
#include "files/settings_files.h"
#include "image/shown_features.h"
#include "image/undo_history.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "platform/report_painter.h"
#include "ui/channel/frm_chedit.h"
#include "ui/common/apply_language.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_prompts.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"
#include "ui/editors/frm_alert.h"
#include "ui/editors/frm_commubook.h"
#include "ui/editors/frm_model.h"
#include "ui/editors/frm_option.h"
#include "ui/editors/frm_scan.h"
#include "ui/fleet/frm_compare.h"
#include "ui/link/frm_testdata.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/frm_dialogs.h"
#include "ui/main/tool_icons.h"
#include "ui/print/frm_print_list.h"
#include "ui/signalling/frm_2tone.h"
#include "ui/signalling/frm_5tone.h"
#include "ui/signalling/frm_dtmf.h"

namespace tr716 {

namespace {

// The value is trimmed and parsed with the C locale. An absent or non-numeric value gives the
// fallback. Example: " 1200 " reads as 1200, "abc" gives the fallback.
int ReadTwips(QSettings& store, const char* key, int fallback) {
  bool ok = false;
  const int v = QLocale::c().toInt(store.value(key).toString().trimmed(), &ok);
  return ok ? v : fallback;
}

// Tree nodes in their order, with the menu item that does the same thing.
struct TreeNodeDef {
  const char* key;
  int textId;  // 0: fixed text
  const char* action;
};

// The order here is the order of the nodes under the root. N1 has no menu item and focuses the
// grid (TreeNodeClick). N9 acts only once a handler is installed for it, which InstallLinkCommands
// does.
constexpr TreeNodeDef kTreeNodes[] = {
    {"N1", 0, nullptr},
    {"N4", 5021, "MnuViewSetMode"},
    {"N5", 5023, "MnuViewDTMF"},
    {"N6", 5024, "MnuView2Tone"},
    {"N7", 5025, "MnuView5Tone"},
    {"N10", 2400, "MnuViewScan"},
    {"N11", 2600, "MnuViewAlert"},
    {"N8", 5804, "MnuCommBook"},
    {"N9", 5028, nullptr},
    {"N14", 8000, "mnuTestData"},
};

struct ToolButtonDef {
  const char* key;
  int toolTipId;  // 0: none
  const char* icon;
  const char* action;
};
// Each action names the menu item the button mirrors. BuildToolBar looks these up, so every name
// must match an item created in BuildMenus.
constexpr ToolButtonDef kToolButtons[] = {
    {"TNewFile", 1001, "new", "mnuFileNew"},    {"TOpenFile", 1002, "open", "mnuFileOpen"},
    {"TSaveFile", 1003, "save", "mnuFileSave"}, {"TCommRead", 1041, "read", "mnuProRead"},
    {"TCommPort", 1031, "port", "MnuSetCom"},   {"TCommWrite", 1042, "write", "MnuProWrite"},
    {"CHCut", 1071, "cut", "MnuCHCut"},         {"CHCopy", 1072, "copy", "MnuCHCopy"},
    {"CHPaste", 1073, "paste", "MnuCHPaste"},   {"CHDelete", 1074, "delete", "MnuCHDelete"},
    {"TAbout", 1052, "about", "MnuHelpAbout"},
};

// Saves the data set; a failure shows "file error." with the file and the reason below it,
// and test data set aside by the save are told.
bool SaveWithMessage(tr716::Workspace& ws) {
  tr716::SaveNotes notes;
  // Both messages can appear: a failed save is told first, then any notes the save left.
  const tr716::Status saved = tr716::SaveDataFile(ws, {}, &notes);
  if (!saved) ws.Prompts->Tell(saved.error().TwoLines());
  if (const std::string text = tr716::SaveNotesText(ws, notes); !text.empty())
    ws.Prompts->Tell(text);
  return saved.ok();
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsStore(const Workspace& ws) {
  // A configured folder gives an INI file named tr716.conf there; otherwise Qt's per-user store
  // under organisation and application "tr716" is used. Each call opens a new store object.
  if (!ws.Paths.ConfigDir.empty())
    return std::make_unique<QSettings>(Q((ws.Paths.ConfigDir / "tr716.conf").string()),
                                       QSettings::IniFormat);
  return std::make_unique<QSettings>(QStringLiteral("tr716"), QStringLiteral("tr716"));
}

void TellOpenNotes(Workspace& ws, const OpenNotes& notes) {
  // Only test-data notes are told; an OpenNotes without them shows nothing.
  if (!notes.testData) return;
  ws.Prompts->Tell(LangQ(ws.Language, 8023).toStdString() + "\n" + notes.testData->detail,
                   PromptIcon::Warning);
}

FrmMain::FrmMain(Workspace& ws, QWidget* parent) : QMainWindow(parent), ws_(ws) {
  setObjectName("frmMain");
  setMinimumWidth(TwipsToPixels(3000));
  const QIcon appIcon(Q((ws_.Paths.DataDir / "tr716.png").string()));
  if (!appIcon.isNull()) setWindowIcon(appIcon);

  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  BuildPanes();
  ConnectCommands();

  // ShowFeatureMenus records the shown features first, so the ShowListByData below finds no change
  // and does not rebuild the tree a second time.
  ShowFeatureMenus();
  // AddMenu and AddItem give each item its text id as its first caption. ApplyLanguage replaces
  // these with the language's texts.
  ApplyLanguage(this, ws_.Language);
  RestoreWindowGeometry();
  LoadShowTree();
  ShowListByData();
  // Starts on channel 1, the row labelled "0".
  SetCurrentRow(1);
  BuildExtras();
}

FrmMain::~FrmMain() = default;

// ---- building -------------------------------------------------------------------------------

QMenu* FrmMain::AddMenu(const char* name, int textId) {
  // The menu's own action is stored in actions_ under the same name as the menu in menus_, so
  // Action() finds top-level menus as well as items.
  QMenu* menu = menuBar()->addMenu(QString::number(textId));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  TextId(menu, textId);
  menus_.insert(name, menu);
  actions_.insert(name, menu->menuAction());
  return menu;
}

QAction* FrmMain::AddItem(QMenu* menu, const char* name, int textId, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(QString::number(textId));
  action->setObjectName(name);
  TextId(action, textId);
  // An empty key sequence leaves the item without a shortcut.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  actions_.insert(name, action);
  return action;
}

void FrmMain::BuildMenus() {
  QMenu* file = AddMenu("mnuFile", 1000);
  AddItem(file, "mnuFileNew", 1001, QKeySequence(Qt::CTRL | Qt::Key_N));
  AddItem(file, "mnuFileOpen", 1002, QKeySequence(Qt::CTRL | Qt::Key_O));
  AddItem(file, "mnuFileSave", 1003, QKeySequence(Qt::CTRL | Qt::Key_S));
  AddItem(file, "mnuFileSaveAs", 1004, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddItem(file, "mnuFileCompare", 7150);
  file->addSeparator();
  AddItem(file, "mnuFilePrint", 1005, QKeySequence(Qt::CTRL | Qt::Key_P));
  file->addSeparator();
  AddItem(file, "mnuFileExit", 1006, QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* model = AddMenu("MnuModel", 1060);
  AddItem(model, "MnuModelInfo", 1061);

  QMenu* channels = AddMenu("MnuCHEdit", 1070);
  AddItem(channels, "MnuCHCut", 1071, QKeySequence(Qt::CTRL | Qt::Key_X));
  AddItem(channels, "MnuCHCopy", 1072, QKeySequence(Qt::CTRL | Qt::Key_C));
  AddItem(channels, "MnuCHPaste", 1073, QKeySequence(Qt::CTRL | Qt::Key_V));
  AddItem(channels, "MnuCHDelete", 1074, QKeySequence(Qt::Key_Delete));

  QMenu* edit = AddMenu("mnuEdit", 1010);
  AddItem(edit, "mnuEditCH", 1011);
  AddItem(edit, "MnuViewSetMode", 1021);
  AddItem(edit, "MnuViewRadio", 1022);
  AddItem(edit, "MnuViewDTMF", 1023);
  AddItem(edit, "MnuView2Tone", 1024);
  AddItem(edit, "MnuView5Tone", 1025);
  AddItem(edit, "MnuViewScan", 2401);
  AddItem(edit, "MnuViewAlert", 2601);
  AddItem(edit, "MnuCommBook", 1804);
  AddItem(edit, "MnuEMg", 1028);
  AddItem(edit, "mnuTestData", 8001);

  QMenu* settings = AddMenu("MnuSet", 1030);
  AddItem(settings, "MnuSetCom", 1031, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  AddItem(settings, "MnuSetLanguage", 1032);
  AddItem(settings, "MnuSetInit", 1033);

  QMenu* program = AddMenu("mnuPro", 1040);
  // The radio's own two commands: R and W, as dealers know them; a write always asks first.
  AddItem(program, "mnuProRead", 1041, QKeySequence(Qt::CTRL | Qt::Key_R));
  AddItem(program, "MnuProWrite", 1042, QKeySequence(Qt::CTRL | Qt::Key_W));
  // Reached once the radio commands are installed (InstallLinkCommands).
  AddItem(program, "MnuProCompare", 7162)->setEnabled(false);
  AddItem(program, "MnuProFleet", 7164)->setEnabled(false);
  AddItem(program, "MnuProCheck", 7200)->setEnabled(false);
  AddItem(program, "MnuProPassWord", 1043);

  QMenu* view = AddMenu("MnuView", 1020);
  // Both view switches start checked, matching the visible bars. ConnectCommands ties their
  // toggles to the bars' visibility.
  QAction* toolBarItem = AddItem(view, "MnuViewToolBar", 1026);
  QAction* statusBarItem = AddItem(view, "MnuViewStatusBar", 1027);
  toolBarItem->setCheckable(true);
  toolBarItem->setChecked(true);
  statusBarItem->setCheckable(true);
  statusBarItem->setChecked(true);

  QMenu* help = AddMenu("MnuHelp", 1050);
  AddItem(help, "MnuHelpContent", 1051);
  // F1 opens the help where there is one; here there is none, and About takes its place.
  AddItem(help, "MnuHelpAbout", 1052, QKeySequence(Qt::Key_F1));

  // No compiled-help viewer and no second radio view exist on this platform.
  actions_.value("MnuViewRadio")->setEnabled(false);
  actions_.value("MnuHelpContent")->setEnabled(false);
}

void FrmMain::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName("tbToolBar");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->toggleViewAction()->setVisible(false);  // View > Tool bar is the one switch
  addToolBar(Qt::TopToolBarArea, toolBar_);
  for (const ToolButtonDef& def : kToolButtons) {
    // Separators go before the channel clipboard group and before About.
    if (QString(def.key) == "CHCut" || QString(def.key) == "TAbout") toolBar_->addSeparator();
    auto* button = new QAction(ToolIcon(def.icon), QString(), this);
    button->setObjectName(def.key);
    if (def.toolTipId) ToolTipId(button, def.toolTipId);
    toolBar_->addAction(button);
    actions_.insert(def.key, button);
    // A button does exactly what its menu item does, and is available when it is.
    QAction* item = actions_.value(def.action);
    SetButtonCommand(button, item);
    connect(button, &QAction::triggered, item, &QAction::trigger);
    // The starting state is copied here once, and the enabledChanged connection keeps the button
    // in step afterwards. Example: an item made disabled in BuildMenus gives a disabled button.
    button->setEnabled(item->isEnabled());
    connect(item, &QAction::enabledChanged, button, &QAction::setEnabled);
  }
}

void FrmMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("sbStatusBar");
  statusText_ = new QLabel(bar);
  statusText_->setObjectName("sbStatus");
  statusDate_ = new QLabel(bar);
  statusDate_->setObjectName("sbDate");
  statusTime_ = new QLabel(bar);
  statusTime_->setObjectName("sbTime");
  for (QLabel* panel : {statusText_, statusDate_, statusTime_}) {
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(6, 0, 6, 0);
  }
  bar->addWidget(statusText_, 1);
  bar->addPermanentWidget(statusDate_);
  bar->addPermanentWidget(statusTime_);
  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &FrmMain::UpdateClock);
  clock_->start();
  // The clock is filled once at start, so the date and time show before the first one-second tick.
  UpdateClock();
}

void FrmMain::UpdateClock() {
  // The date as the program's language writes it, as the report's header does.
  const QLocale locale = report::LanguageLocale(ws_.Language.IsChinese());
  statusDate_->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
  statusTime_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void FrmMain::BuildPanes() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("picSplitter");
  splitter_->setChildrenCollapsible(false);

  tree_ = new QTreeWidget(splitter_);
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setMinimumWidth(TwipsToPixels(30));
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Each node carries its key in UserRole. The click passes that key, not the caption, so nodes
    // keep working after a language change.
    if (item) TreeNodeClick(item->data(0, Qt::UserRole).toString());
  });
  tree_->installEventFilter(this);  // Enter on a node does what a click does

  model_ = new ChannelGridModel(ws_, this);
  grid_ = new QTableView(splitter_);
  grid_->setObjectName("MSFlexGrid1_0");
  grid_->setModel(model_);
  // No edit triggers: cells change only through the channel dialog (EditChannel), matching the
  // model's flags().
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole-row single selection, so the current index always names exactly one channel.
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setWordWrap(false);
  grid_->setCornerButtonEnabled(false);
  grid_->verticalHeader()->hide();
  // Rows are one text line high plus 6 pixels, and the user cannot resize them.
  grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 6);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = grid_->horizontalHeader();
  header->setDefaultSectionSize(TwipsToPixels(kStandardColumnTwips));
  header->setMinimumHeight(TwipsToPixels(500));
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setStretchLastSection(true);  // the spare last column takes what is left
  // The filter gives Enter, Ctrl+Tab and the copy key their own meaning in the grid (eventFilter).
  grid_->installEventFilter(this);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // Column 0 holds the row label, so a double-click there opens nothing.
    if (index.isValid() && index.column() > 0) EditChannel(index.row() + 1);
  });

  splitter_->addWidget(tree_);
  splitter_->addWidget(grid_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  // 800 is only a starting width for the grid; its stretch factor gives it the rest of the width
  // as the window grows.
  splitter_->setSizes({TwipsToPixels(3300), 800});
  setCentralWidget(splitter_);

  // F6 and Shift+F6 go from pane to pane, as in any window split into panes; the grid keeps
  // Tab for moving between its cells.
  const auto paneKey = [this](const char* name, const QKeySequence& keys, bool forward) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // A window shortcut works from any widget in the main window, not only from the panes.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, forward] { FocusNextPane(forward); });
    addAction(action);
  };
  paneKey("actNextPane", QKeySequence(Qt::Key_F6), true);
  paneKey("actPreviousPane", QKeySequence(Qt::SHIFT | Qt::Key_F6), false);
}

void FrmMain::FocusNextPane(bool forward) {
  QWidget* const panes[] = {tree_, grid_};
  constexpr int kPanes = 2;
  const QWidget* focus = QApplication::focusWidget();
  // at stays -1 when focus is outside both panes. Example: with focus in the grid (at = 1), F6
  // gives (1 + 1) % 2 = 0, the tree. Shift+F6 from the tree gives (0 + 1) % 2 = 1, the grid.
  // Adding kPanes - 1 steps back without going negative.
  int at = -1;
  for (int i = 0; i < kPanes; ++i)
    if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) at = i;
  // From outside the panes F6 goes to the first, Shift+F6 to the last.
  const int next = at < 0 ? (forward ? 0 : kPanes - 1) : (at + (forward ? 1 : kPanes - 1)) % kPanes;
  panes[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void FrmMain::ConnectCommands() {
  // Every name must belong to an item made in BuildMenus, since actions_.value gives null for an
  // unknown name.
  const auto on = [this](const char* name, auto&& slot) {
    connect(actions_.value(name), &QAction::triggered, this, std::forward<decltype(slot)>(slot));
  };
  on("mnuFileNew", [this] { FileNew(); });
  on("mnuFileOpen", [this] { FileOpen(); });
  on("mnuFileSave", [this] { FileSave(); });
  on("mnuFileSaveAs", [this] { FileSaveAs(); });
  on("mnuFileCompare", [this] {
    // An empty path compares nothing.
    if (const QString path = ChooseFile(FileDialogMode::Open, StartFolder()); !path.isEmpty())
      ShowCompareWithFile(ws_, path, this);
  });
  on("mnuFileExit", [this] { close(); });
  // The menu items always act on the channel grid (rIndex 0), the only place where SetCHEdit lets
  // the channel list change.
  on("MnuCHCut", [this] { SetCHEdit(ChannelEdit::Cut, 0); });
  on("MnuCHCopy", [this] { SetCHEdit(ChannelEdit::Copy, 0); });
  on("MnuCHPaste", [this] { SetCHEdit(ChannelEdit::Paste, 0); });
  on("MnuCHDelete", [this] { SetCHEdit(ChannelEdit::Delete, 0); });
  on("mnuEditCH", [this] {
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && current.column() > 0) EditChannel(current.row() + 1);
  });
  on("MnuSetLanguage", [this] { ShowLanguageDialog(); });
  on("MnuSetInit", [this] { SetInit(); });
  on("MnuHelpAbout", [this] { ShowAbout(); });
  on("mnuFilePrint", [this] {
    FrmPrintList dialog(ws_, this);
    dialog.exec();
  });
  on("MnuCommBook", [this] {
    FrmCommuBook dialog(ws_, this);
    dialog.exec();
  });
  on("MnuViewSetMode", [this] {
    FrmOption dialog(ws_, this);
    // The options may change which nodes the tree lists, so OK rebuilds the tree.
    if (dialog.exec() == QDialog::Accepted) LoadShowTree();
  });
  on("MnuViewScan", [this] {
    FrmScan dialog(ws_, this);
    dialog.exec();
  });
  on("MnuModelInfo", [this] {
    // FrmModel gets AskSaveBeforeLeaving so that it can ask about unsaved changes itself. The grid
    // is redrawn only after a band change, because the grid's step texts depend on the band code.
    FrmModel dialog(
        ws_, [this] { return AskSaveBeforeLeaving(); }, this);
    dialog.exec();
    // ShowListByData also restores the current cell and the title, which carries the band text.
    if (dialog.BandChanged()) ShowListByData();
  });
  on("MnuView5Tone", [this] {
    Frm5Tone dialog(ws_, this);
    // The channels' 5-tone entries may have moved with the call list.
    if (dialog.exec() == QDialog::Accepted) ShowListByData();
  });
  on("MnuViewAlert", [this] {
    FrmAlert dialog(ws_, this);
    dialog.exec();
  });
  on("MnuViewDTMF", [this] {
    FrmDTMF dialog(ws_, this);
    dialog.exec();  // nothing on the grid shows DTMF settings
  });
  on("mnuTestData", [this] {
    FrmTestData dialog(ws_, this);
    dialog.exec();
  });
  on("MnuView2Tone", [this] {
    // OK may move channels to other 2-tone entries: the grid shows them again.
    Frm2Tone dialog(ws_, this);
    if (dialog.exec() == QDialog::Accepted) ShowListByData();
  });
  // View > Tool bar is the only switch for the tool bar, because its own toggle is hidden in
  // BuildToolBar.
  connect(actions_.value("MnuViewToolBar"), &QAction::toggled, toolBar_, &QToolBar::setVisible);
  connect(actions_.value("MnuViewStatusBar"), &QAction::toggled, statusBar(),
          &QStatusBar::setVisible);
}

// ---- lookup ---------------------------------------------------------------------------------

QAction* FrmMain::Action(const QString& name) const { return actions_.value(name, nullptr); }

QMenu* FrmMain::Menu(const QString& name) const { return menus_.value(name, nullptr); }

QTreeWidgetItem* FrmMain::TreeNode(const QString& key) const {
  // Only the root and its direct children are searched, the two levels LoadShowTree builds.
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return nullptr;
  if (root->data(0, Qt::UserRole).toString() == key) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
  return nullptr;
}

// ---- display --------------------------------------------------------------------------------

QString FrmMain::TitleText() const {
  // kApplicationTitle followed by "[brand:band]" and "[label:file]", where the label is language
  // text 2012. Example: brand B, band X and file f.dat give the title, then "[B:X][", the label
  // and ":f.dat]".
  return QString::fromLatin1(kApplicationTitle) + '[' + Q(ws_.Identity.BrandName) + ':' +
         Q(ws_.Identity.BandText) + "][" + LangQ(ws_.Language, 2012) + ':' + Q(ws_.DataFileName) +
         ']';
}

void FrmMain::InitShowListContent() {
  // Headers, row labels, colours and the band's step list all come from the model's rules;
  // re-reading the language texts and resetting the view applies them.
  model_->ShowListByData();
  FitColumns();
}

void FrmMain::FitColumns() {
  // The fixed widths, but never so narrow that a header of the current language is cut.
  const QFontMetrics metrics(grid_->horizontalHeader()->font());
  for (int c = 0; c < ChannelGridModel::kColumns; ++c) {
    const int twips = ChannelGridModel::ColumnWidthTwips(c);
    grid_->setColumnHidden(c, twips == 0);
    if (twips == 0) continue;
    int needed = 0;
    for (const QString& line : model_->headerData(c, Qt::Horizontal).toString().split('\n'))
      needed = std::max(needed, metrics.horizontalAdvance(line) + 14);
    // A width of -1 falls back to kStandardColumnTwips.
    grid_->setColumnWidth(
        c, std::max(needed, TwipsToPixels(twips > 0 ? twips : kStandardColumnTwips)));
  }
}

void FrmMain::ShowListByData() {
  // The current cell is read before the model reset, which clears it, and restored afterwards.
  // Column 1 is used when no cell is current, and nothing is restored when there is no current
  // row.
  const int row = CurrentRow();
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 1;
  setWindowTitle(TitleText());
  // Data of another radio (a file opened, an undo) may bring signalling editors with it.
  if (ShownFeatures(ws_.Flags, ws_.Data) != shownFeatures_) {
    ShowFeatureMenus();
    LoadShowTree();
  }
  InitShowListContent();
  // The title and the feature menus are already refreshed at this point, so restoring the cell is
  // the last step.
  if (row >= 1) grid_->setCurrentIndex(model_->index(row - 1, column));
}

void FrmMain::ReShowGrid(int channelNo) { model_->ReShowGrid(channelNo); }

void FrmMain::ReShowGrid(int rIndex, int rRow, int rCol) {
  (void)rCol;
  // Only index 0, the channel grid, is redrawn; other indexes, and the column, are ignored.
  if (rIndex == 0) ReShowGrid(rRow);
}

void FrmMain::ShowFeatureMenus() {
  shownFeatures_ = ShownFeatures(ws_.Flags, ws_.Data);
  actions_.value("MnuViewDTMF")->setVisible(shownFeatures_.ShowDtmf != 0);
  actions_.value("MnuView2Tone")->setVisible(shownFeatures_.Show2Tone != 0);
  actions_.value("MnuView5Tone")->setVisible(shownFeatures_.Show5Tone != 0);
  // The test-data item depends only on factory mode, not on the data.
  actions_.value("mnuTestData")->setVisible(ws_.FactoryMode);
}

void FrmMain::LoadShowTree() {
  // The tree and the grid carry no caption: a screen reader names them by these.
  tree_->setAccessibleName(LangQ(ws_.Language, texts::kFeatureTree));
  grid_->setAccessibleName(WithoutAccelerator(LangQ(ws_.Language, 1070)));
  // clear deletes the old items, so any item pointer returned earlier by TreeNode is invalid after
  // a rebuild.
  tree_->clear();
  auto* root = new QTreeWidgetItem(tree_, QStringList(Q(ws_.Identity.BrandName)));
  root->setData(0, Qt::UserRole, QStringLiteral("N0"));
  root->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
  const FeatureFlags features = ShownFeatures(ws_.Flags, ws_.Data);
  // This keeps the same visibility rules as ShowFeatureMenus: N5 to N7 follow the shown signalling
  // features, N14 follows factory mode, and every other node always shows.
  const auto shown = [this, &features](const QString& key) {
    if (key == "N5") return features.ShowDtmf != 0;
    if (key == "N6") return features.Show2Tone != 0;
    if (key == "N7") return features.Show5Tone != 0;
    if (key == "N14") return ws_.FactoryMode;
    return true;
  };
  for (const TreeNodeDef& node : kTreeNodes) {
    if (!shown(node.key)) continue;
    // N1 has no text id and shows "CH" in every language.
    const QString text = node.textId ? LangQ(ws_.Language, node.textId) : QStringLiteral("CH");
    auto* item = new QTreeWidgetItem(root, QStringList(text));
    item->setData(0, Qt::UserRole, QString(node.key));
    item->setIcon(
        0, style()->standardIcon(QString(node.key) == "N1" ? QStyle::SP_FileDialogDetailedView
                                                           : QStyle::SP_FileIcon));
  }
  root->setExpanded(true);
}

void FrmMain::Form_ReLoad() {
  // Qt's own texts are switched first, then the window's captions. The tree and grid are rebuilt
  // because their texts carry no text ids.
  ApplyQtTranslations(ws_.Language);
  ApplyLanguage(this, ws_.Language);
  LoadShowTree();
  ShowListByData();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The tree never takes more than half of the window.
  tree_->setMaximumWidth(std::max(tree_->minimumWidth(), width() / 2));
}

// ---- tree -----------------------------------------------------------------------------------

void FrmMain::SetTreeNodeHandler(const QString& key, std::function<void()> handler) {
  nodeHandlers_.insert(key, std::move(handler));
}

void FrmMain::TreeNodeClick(const QString& key) {
  // An installed handler takes precedence over the built-in behaviour, N1 included.
  if (auto handler = nodeHandlers_.value(key)) {
    handler();
    return;
  }
  if (key == "N1") {
    grid_->setFocus();
    return;
  }
  for (const TreeNodeDef& node : kTreeNodes) {
    if (key == node.key && node.action) {
      // A disabled item is not triggered, so a node cannot run a command that its menu item
      // currently refuses.
      if (QAction* action = actions_.value(node.action); action && action->isEnabled())
        action->trigger();
      return;
    }
  }
}

// ---- grid and channel clipboard -------------------------------------------------------------

int FrmMain::CurrentRow() const {
  const QModelIndex current = grid_->currentIndex();
  // Returns 0 when no cell is current, otherwise the 1-based channel number.
  return current.isValid() ? current.row() + 1 : 0;
}

void FrmMain::SetCurrentRow(int channelNo) {
  if (channelNo < 1 || channelNo > ChannelGridModel::kRows) return;
  const QModelIndex current = grid_->currentIndex();
  // The current column is kept, but never column 0, so the current cell stays on a channel field.
  const int column = current.isValid() && current.column() > 0 ? current.column() : 1;
  grid_->setCurrentIndex(model_->index(channelNo - 1, column));
}

void FrmMain::SetCHEdit(ChannelEdit edit, int rIndex) {
  // rIndex selects a slot in ChannelClipboardFilled; an index outside it does nothing.
  if (rIndex < 0 || rIndex >= static_cast<int>(ws_.ChannelClipboardFilled.size())) return;
  const int r = CurrentRow();
  if (r < 1) return;
  const bool readOnly = rIndex != 0;  // only the channel grid changes the channel list
  auto& channels = ws_.Data.Channels;
  switch (edit) {
    case ChannelEdit::Copy:
      ws_.ChannelClipboardFilled[rIndex] = true;
      CopyChannel(channels, ws_.Clipboard, r, readOnly);
      break;
    case ChannelEdit::Cut:
      ws_.ChannelClipboardFilled[rIndex] = true;
      CutChannel(channels, ws_.Clipboard, r, readOnly);
      ReShowGrid(rIndex, r, 0);
      break;
    case ChannelEdit::Paste:
      // Paste needs a slot filled by an earlier Copy or Cut; otherwise nothing changes. Copy does
      // not redraw, since it leaves the list as it was.
      if (!ws_.ChannelClipboardFilled[rIndex]) return;
      PasteChannel(channels, ws_.Clipboard, r, readOnly);
      ReShowGrid(rIndex, r, 0);
      break;
    case ChannelEdit::Delete:
      DeleteChannel(channels, r, readOnly);
      ReShowGrid(rIndex, r, 0);
      break;
  }
}

void FrmMain::EditChannel(int channelNo) {
  if (channelNo < 1 || channelNo > ChannelGridModel::kRows) return;
  bool changed = false;
  if (editor_) {
    // An installed editor replaces the dialog and reports whether the channel changed.
    changed = editor_(channelNo);
  } else {
    FrmCHEdit dialog(ws_, channelNo, this);
    // The title names the channel as the grid labels it: "… — 12", "… — VFO".
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" \u2014 ") +
                          ChannelGridModel::RowLabel(channelNo));
    changed = dialog.exec() == QDialog::Accepted;
  }
  // CommitChange gets a text naming the channel, e.g. "channel:12". A cancelled edit records and
  // redraws nothing.
  if (changed) CommitChange(QStringLiteral("channel:%1").arg(channelNo));
  if (changed) ReShowGrid(channelNo);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the two panes are filtered here; everything else goes to the base class.
  if ((watched == grid_ || watched == tree_) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Both Enter keys count; the number pad's one carries the keypad modifier.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Ctrl+Tab and Ctrl+Shift+Tab leave either pane: the grid takes plain Tab for its cells.
    if (LeaveGridOnCtrlTab(static_cast<QWidget*>(watched), key)) return true;
    if (watched == tree_) {
      if (!enter) return QMainWindow::eventFilter(watched, event);
      // Enter on a tree node takes the same path as a click. With no current node the key is still
      // consumed.
      if (const QTreeWidgetItem* node = tree_->currentItem())
        TreeNodeClick(node->data(0, Qt::UserRole).toString());
      return true;
    }
    // Enter on the grid opens the channel dialog as a double-click does, and the key is consumed
    // either way.
    if (enter) {
      const QModelIndex current = grid_->currentIndex();
      if (current.isValid() && current.column() > 0) EditChannel(current.row() + 1);
      return true;
    }
    // The channel clipboard is the program's own: the view's copy of a cell text to the
    // system clipboard (Ctrl+Insert and the like; Ctrl+C is the channel copy) is not wanted.
    if (key->matches(QKeySequence::Copy)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- file commands --------------------------------------------------------------------------

QString FrmMain::DataFileFilter() const {
  // The file type text comes from the workspace's built-in texts, followed by the *.dat pattern.
  return Q(ws_.Builtin(BuiltinText::DataFileType)) + QStringLiteral(" (*.dat)");
}

QString FrmMain::StartFolder() const {
  // The folders are tried in order: the current file's folder, when the data set was saved under
  // an absolute path whose folder still exists; then the last remembered folder; then the
  // documents folder; then the home folder.
  if (!ws_.NeverSaved) {
    const QFileInfo current(Q(ws_.DataFileName));
    if (current.isAbsolute() && current.absoluteDir().exists()) return current.absolutePath();
  }
  const QString last = OpenSettingsStore(ws_)->value(kLastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FrmMain::ChooseFile(FileDialogMode mode, const QString& proposed) {
  // Only names ending in ".dat" are data files; their channel file is NAME.fre.
  const QString chosen =
      chooser_ ? chooser_(mode, proposed, DataFileFilter())
               : RunFileDialog(this, {mode, proposed, DataFileFilter(), QStringLiteral("dat")});
  // The folder is remembered whether chooser_ or the dialog answered. An empty answer leaves the
  // stored folder unchanged.
  RememberFolder(chosen);
  return chosen;
}

void FrmMain::RememberFolder(const QString& chosen) {
  if (chosen.isEmpty()) return;
  auto store = OpenSettingsStore(ws_);
  // The folder, not the file, is stored. sync writes it at once, so a store opened later reads it.
  store->setValue(kLastFolderKey, QFileInfo(chosen).absolutePath());
  store->sync();
}

void FrmMain::FileNew(bool initialising) {
  if (DataSetModified(ws_)) {
    const PromptAnswer answer = ws_.Prompts->Ask(
        {ws_.LangText("MSG", "9001"), PromptIcon::Warning, PromptButtons::YesNoCancel, {}});
    // Yes must not end in lost data when the save did not happen, and Cancel stops.
    if (answer == PromptAnswer::Cancel) return;
    if (answer == PromptAnswer::Yes && !FileSave()) return;
  }
  // SetInit passes true, which skips the second warning and keeps only the unsaved-changes
  // question.
  if (!initialising) {
    const PromptAnswer answer = ws_.Prompts->Ask(
        {ws_.Builtin(BuiltinText::NewWarning), PromptIcon::Warning, PromptButtons::OkCancel, {}});
    if (answer != PromptAnswer::Ok) return;
  }
  NewDataSet(ws_, initialising);
  // A new data set empties every clipboard slot, so Paste is refused until the next Copy or Cut.
  ws_.ChannelClipboardFilled = {};
  ShowListByData();
}

void FrmMain::FileOpen() {
  if (DataSetModified(ws_)) {
    const PromptAnswer answer = ws_.Prompts->Ask({ws_.Builtin(BuiltinText::ModifiedQuestion),
                                                  PromptIcon::Warning,
                                                  PromptButtons::YesNoCancel,
                                                  {}});
    if (answer == PromptAnswer::Cancel) return;
    if (answer == PromptAnswer::Yes && !FileSave()) return;
  }
  const QString path = ChooseFile(FileDialogMode::Open, StartFolder());
  if (path.isEmpty()) return;
  OpenNotes notes;
  // A failed open is told, but the notes and the redraw still follow, so the window shows whatever
  // the workspace now holds.
  if (const Status opened = OpenDataFile(ws_, std::filesystem::path(path.toStdString()), &notes);
      !opened)
    ws_.Prompts->Tell(opened.error().TwoLines());
  TellOpenNotes(ws_, notes);
  ShowListByData();
}

bool FrmMain::FileSave() {
  // A data set that was never saved has no file to overwrite, so Save becomes Save As.
  if (ws_.NeverSaved) return FileSaveAs();
  const std::string text =
      "\"" + FileNameOfPath(ws_.DataFileName) + "\"" + ws_.Builtin(BuiltinText::OverwriteQuestion);
  // Any answer but OK cancels and returns false. That false stops FileNew, FileOpen and closing in
  // turn.
  if (ws_.Prompts->Ask({text, PromptIcon::Question, PromptButtons::OkCancel, {}}) !=
      PromptAnswer::Ok)
    return false;
  return SaveWithMessage(ws_);
}

bool FrmMain::FileSaveAs() {
  // The current file name is proposed inside the start folder.
  const QString proposed = QDir(StartFolder()).filePath(Q(FileNameOfPath(ws_.DataFileName)));
  const QString path = ChooseFile(FileDialogMode::Save, proposed);
  if (path.isEmpty()) return false;
  const std::string previous = ws_.DataFileName;
  // SaveWithMessage takes only the workspace, so the new name is set first and put back if the
  // save fails.
  ws_.DataFileName = path.toStdString();
  const bool saved = SaveWithMessage(ws_);
  if (!saved) ws_.DataFileName = previous;  // the data still belongs to its old name
  // The title is refreshed in both cases; after a failure it shows the old name again.
  setWindowTitle(TitleText());
  return saved;
}

void FrmMain::SetInit() { FileNew(true); }

void FrmMain::ShowAbout() {
  FrmAbout about(ws_, this);
  about.exec();
}

void FrmMain::ShowLanguageDialog() {
  FrmLanguage dialog(ws_, this);
  if (dialog.exec() == QDialog::Accepted) Form_ReLoad();
}

// ---- geometry and shut-down -----------------------------------------------------------------

void FrmMain::RestoreWindowGeometry() {
  QRect area(0, 0, 1024, 768);
  if (const QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  // The size set here leaves out the title bar and the borders: keep room for them, so that
  // the status bar never ends below the screen's edge.
  const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                    2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // The first start takes most of the screen, centred.
  const QSize first(area.width() * 9 / 10, area.height() * 9 / 10 - frame);
  const QPoint firstAt = area.topLeft() + QPoint((area.width() - first.width()) / 2,
                                                 (area.height() - first.height() - frame) / 2);
  auto store = OpenSettingsStore(ws_);
  store->beginGroup(QStringLiteral("Settings"));
  // The keys are read in twips from the Settings group. A missing or unreadable key falls back to
  // the centred first-start value.
  const int left = ReadTwips(*store, "MainLeft", PixelsToTwips(firstAt.x()));
  const int top = ReadTwips(*store, "MainTop", PixelsToTwips(firstAt.y()));
  const int width = ReadTwips(*store, "MainWidth", PixelsToTwips(first.width()));
  const int height = ReadTwips(*store, "MainHeight", PixelsToTwips(first.height()));
  store->endGroup();
  // A size kept on a larger screen shrinks to this one.
  const QSize size(std::max(std::min(TwipsToPixels(width), area.width()), minimumWidth()),
                   std::max(std::min(TwipsToPixels(height), area.height() - frame), 100));
  QPoint at(TwipsToPixels(left), TwipsToPixels(top));
  // The position is clamped so that the whole window fits. x goes from the area's left edge up to
  // the last x that still leaves the width on screen, and std::max keeps that bound from going
  // below the left edge when the window is as wide as the area. Example: a stored width of 2000 px
  // on a 1366 px area became 1366, so x is pinned to the left edge.
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  // The vertical limit also subtracts the frame, so the title bar and borders stay on screen.
  at.setY(std::clamp(at.y(), area.top(),
                     std::max(area.top(), area.bottom() + 1 - size.height() - frame)));
  move(at);
  resize(size);
}

void FrmMain::SaveWindowGeometry() const {
  if (isMinimized()) return;  // the previous run's values stay
  auto store = OpenSettingsStore(ws_);
  store->beginGroup(QStringLiteral("Settings"));
  store->setValue("MainLeft", QString::number(PixelsToTwips(pos().x())));
  store->setValue("MainTop", QString::number(PixelsToTwips(pos().y())));
  store->setValue("MainWidth", QString::number(PixelsToTwips(width())));
  store->setValue("MainHeight", QString::number(PixelsToTwips(height())));
  store->endGroup();
  store->sync();
}

bool FrmMain::AskSaveBeforeLeaving() {
  if (!DataSetModified(ws_)) return true;
  switch (ws_.Prompts->Ask(
      {ws_.LangText("MSG", "9001"), PromptIcon::Warning, PromptButtons::YesNoCancel, {}})) {
    // Yes counts only if the save happened. A refused overwrite or a failed save keeps the program
    // open.
    case PromptAnswer::Yes: return FileSave();
    case PromptAnswer::No: return true;
    // Cancel, or any other answer, keeps the window open.
    default: return false;
  }
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Once leaving has been agreed, a later close event is accepted without asking again.
  if (closing_) {
    event->accept();
    return;
  }
  if (!AskSaveBeforeLeaving()) {
    event->ignore();
    return;
  }
  closing_ = true;
  // The clock stops so that no more ticks update the status bar while the window goes.
  clock_->stop();
  // Other windows first, the most recently opened first.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.crbegin(); it != windows.crend(); ++it)
    if (*it != this && (*it)->isVisible()) (*it)->close();
  // The geometry is saved after the other windows close and before the feature flags are written.
  SaveWindowGeometry();
  // With no config folder the flags are not written, and nothing is said.
  if (!ws_.Paths.ConfigDir.empty()) {
    // Losing the flags would hide editors the user has already seen; say so when it happens.
    const Status written = WriteFeatureFlags(ws_.Paths.ConfigDir / kSettingIniName, ws_.Flags);
    if (!written) ws_.Prompts->Tell(written.error().TwoLines(), PromptIcon::Warning);
  }
  event->accept();
}

}  // namespace tr716
