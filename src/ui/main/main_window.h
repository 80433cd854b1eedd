#pragma once
// frmMain: the hub of the program. A tree of feature groups beside the 203-row channel grid,
// the menu bar and tool bar that reach every command, the file commands with their
// questions, and the channel clipboard.
//
// Other windows hook into it by the objectName of a menu item: Action("MnuViewScan") gives the
// QAction; connect to its triggered() and enable it. Tool-bar buttons and tree nodes forward
// to the same actions, so they follow without further wiring.
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "image/data_set.h"
#include "image/workspace.h"
#include "model/channel_record.h"
#include "ui/common/file_dialog.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QSettings;
class QSplitter;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tr716 {

class UndoHistory;

struct Workspace;
struct OpenNotes;  // files/data_file.h
class ChannelGridModel;
enum class ChannelEdit;  // model/channel_list.h

// Factory mode: tells the user that a data file opened without usable test data (the file
// and the reason).
void TellOpenNotes(Workspace& ws, const OpenNotes& notes);

// The per-user settings store of the window program (window geometry, recent files, the last
// folder of the file dialogs): beside the other per-user files when the program knows its
// configuration folder, else the platform's own store.
std::unique_ptr<QSettings> OpenSettingsStore(const Workspace& ws);
// The folder that the file dialogs used last, in that store.
inline constexpr const char* kLastFolderKey = "Files/LastFolder";

class FrmMain : public QMainWindow {
  Q_OBJECT

 public:
  using FileDialogMode = tr716::FileDialogMode;
  // Asks for a data file: returns the chosen path, or an empty text when the user cancels.
  // `proposed` is the folder to start in (Open) or the proposed path in it (Save).
  using FileChooser =
      std::function<QString(FileDialogMode mode, const QString& proposed, const QString& filter)>;
  // Edits channel `channelNo` (1..203) modally; true when OK changed the channel list.
  using ChannelEditor = std::function<bool(int channelNo)>;

  explicit FrmMain(Workspace& ws, QWidget* parent = nullptr);
  ~FrmMain() override;

  Workspace& Ws() { return ws_; }

  // Every menu (by its title item's name, e.g. "mnuFile"), menu item ("mnuFileNew") and
  // tool-bar button ("TNewFile") by objectName; nullptr for an unknown name.
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  QTableView* Grid() const { return grid_; }
  ChannelGridModel* GridModel() const { return model_; }
  QTreeWidget* Tree() const { return tree_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QTreeWidgetItem* TreeNode(const QString& key) const;  // nullptr when not shown

  // The title bar, then the whole grid from the channel list.
  void ShowListByData();
  // Grid row `channelNo` (1..203) from the channel list.
  void ReShowGrid(int channelNo);
  // The same addressed by grid index, row and column; only grid 0, the channel grid, exists.
  void ReShowGrid(int rIndex, int rRow, int rCol);
  // Headers, step list, colours and row labels (the cells follow the channel list).
  void InitShowListContent();
  // The tree with the nodes that the feature flags and the factory mode allow.
  void LoadShowTree();
  // Visibility of the DTMF, 2-tone, 5-tone and test-data menu items from the flags.
  void ShowFeatureMenus();
  // After a language switch: localise, rebuild the tree, redraw the grid.
  void Form_ReLoad();
  QString TitleText() const;

  // The channel clipboard: cut, copy, paste or delete on the current row of grid rIndex (0 is
  // the channel grid; any other index changes nothing).
  void SetCHEdit(tr716::ChannelEdit edit, int rIndex = 0);
  // Current grid row as a channel number 1..203 (the label "0" is row 1).
  int CurrentRow() const;
  void SetCurrentRow(int channelNo);
  // Opens the channel edit dialog on row `channelNo`, then redraws that row.
  void EditChannel(int channelNo);

  // File commands. The bool results tell whether the data set was written. FileNew with
  // `initialising` is Settings > Initialise: no second question, and the template brings
  // all its channels.
  void FileNew(bool initialising = false);
  void FileOpen();
  bool FileSave();
  bool FileSaveAs();
  void SetInit();
  void ShowAbout();
  void ShowLanguageDialog();

  // A click on tree node `key` ("N0".."N14").
  void TreeNodeClick(const QString& key);
  // Replaces what a tree node does (by default it triggers its menu item, if enabled).
  void SetTreeNodeHandler(const QString& key, std::function<void()> handler);

  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  void SetChannelEditor(ChannelEditor editor) { editor_ = std::move(editor); }

  // Window geometry from/to the per-user settings store (twips); a minimised window is not
  // saved.
  void RestoreWindowGeometry();
  void SaveWindowGeometry() const;

  // ---- files, channel lists, undo and several channels (main_window_extras.cpp) ----------

  // Opens a data file as File > Open does once its dialog has chosen it, with the
  // unsaved-changes question first; true when the file became the data set. Used for a file
  // named on the command line, a recent file and a file dropped on the window.
  bool OpenPath(const QString& path);
  // The last data files opened or saved, the newest first (at most kRecentFiles).
  QStringList RecentFiles() const;
  static constexpr int kRecentFiles = 8;

  // File > Export channels… and Import channels…: the channel list as CSV. The import shows
  // what it will add and change and changes nothing unless the user agrees.
  void ExportChannels();
  void ImportChannels();

  // Edit > Undo and Redo. CommitChange records the data set as it was before step `what`
  // changed it (nothing when it did not change); the status bar then names what Undo takes
  // back. A step is kept by what names it, so that its label follows a change of language:
  // "action:<menu item>" (ActionStep), "tree:<node key>", "channel:<number>"; any other text
  // stands for itself.
  void CommitChange(const QString& what);
  static QString ActionStep(const QString& actionName);
  // After the data set was replaced outside a command's own step (a read from the radio):
  // nothing before it can be undone, and the next command is not blamed for the change.
  void ForgetUndo();
  void UndoChange();
  void RedoChange();
  // What Undo (Redo) would take back, in the program's language as it is now.
  QString UndoText() const;
  QString RedoText() const;

  // The channel grid's selected rows as channel numbers 1..203, ascending (the current row
  // when nothing is selected).
  std::vector<int> SelectedRows() const;
  void SelectRows(int first, int last);
  // Cut, copy, paste and delete on every selected row. A paste of several rows fills the
  // rows from the current one on and is refused when it would run past channel 199.
  void ChannelsCut();
  void ChannelsCopy();
  void ChannelsPaste();
  void ChannelsDelete();
  // Channel > Edit several…: power, bandwidth, step, scan skip and busy lock of every selected
  // channel at once.
  void EditSeveralChannels();
  // What the dialogs of the channel lists and Edit several ask, replaceable by tests.
  using SeveralEditor = std::function<bool(std::vector<ChannelRecord>& channels)>;
  void SetSeveralEditor(SeveralEditor editor) { severalEditor_ = std::move(editor); }
  using CsvChooser = std::function<QString(FileDialogMode mode, const QString& proposed)>;
  void SetCsvChooser(CsvChooser chooser) { csvChooser_ = std::move(chooser); }

  // The grid's standard column width (twips; see ui/common/twips.h).
  static constexpr int kStandardColumnTwips = 1100;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void BuildPanes();
  // Moves the focus to the next (or previous) of the feature tree and the channel grid.
  void FocusNextPane(bool forward);
  QAction* AddItem(QMenu* menu, const char* name, int textId, const QKeySequence& shortcut = {});
  QMenu* AddMenu(const char* name, int textId);
  void ConnectCommands();
  void UpdateClock();
  QString ChooseFile(FileDialogMode mode, const QString& proposed);
  // Keeps the folder of a chosen file as the one the next file dialog starts in.
  void RememberFolder(const QString& chosen);
  // Where the file dialogs start: the folder of the data set's own file, else the folder
  // last used in a file dialog (kept in the settings store), else the user's documents.
  QString StartFolder() const;
  QString DataFileFilter() const;
  void FitColumns();
  bool AskSaveBeforeLeaving();

  // main_window_extras.cpp
  void BuildExtras();
  void AfterCommand(const QString& actionName, const QString& step);
  // A step's label in the program's language as it is now.
  QString StepText(const std::string& step) const;
  void ShowUndoState();
  void AddRecentFile(const QString& path);
  void RebuildRecentMenu();
  QString ChooseCsvFile(FileDialogMode mode);

  Workspace& ws_;
  std::unique_ptr<UndoHistory> history_;
  FeatureFlags shownFeatures_;           // the signalling editors the menus and the tree offer
  RadioDataSet baseline_;                // the data set as the last recorded change left it
  std::vector<ChannelRecord> clipRows_;  // a copy of several rows; [0] is also ws_.Clipboard
  QMenu* recentMenu_ = nullptr;
  SeveralEditor severalEditor_;
  CsvChooser csvChooser_;
  ChannelGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* statusDate_ = nullptr;
  QLabel* statusTime_ = nullptr;
  QTimer* clock_ = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, std::function<void()>> nodeHandlers_;
  FileChooser chooser_;
  ChannelEditor editor_;
  bool closing_ = false;
};

}  // namespace tr716
