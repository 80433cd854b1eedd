// A screen reader names every input: each field a dialog's focus chain reaches has a label
// that is its buddy or an accessible name of its own, in both languages.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "image/workspace.h"
#include "started_workspace.h"
#include "ui/channel/frm_chedit.h"
#include "ui/common/apply_language.h"
#include "ui/editors/frm_alert.h"
#include "ui/editors/frm_commubook.h"
#include "ui/editors/frm_model.h"
#include "ui/editors/frm_option.h"
#include "ui/editors/frm_scan.h"
#include "ui/link/frm_comset.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_port_doctor.h"
#include "ui/main/frm_edit_several.h"
#include "ui/main/main_window.h"
#include "ui/print/frm_print_list.h"
#include "ui/signalling/frm_2tone.h"
#include "ui/signalling/frm_5tone.h"
#include "ui/signalling/frm_dtmf.h"

using namespace tr716;

namespace {

bool IsInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// What a screen reader says for an input: its own name, else the caption of its buddy label.
QString Announced(const QWidget* w, const QHash<const QWidget*, QString>& buddies) {
  return w->accessibleName().isEmpty() ? buddies.value(w) : w->accessibleName();
}

// The inputs the window's focus chain reaches.
QList<QWidget*> Inputs(QWidget* window) {
  QList<QWidget*> inputs;
  QWidget* w = window;
  for (int guard = 0; guard < 2000; ++guard) {
    w = w->nextInFocusChain();
    if (w == window) break;
    if (!w->isVisibleTo(window) || !(w->focusPolicy() & Qt::TabFocus) || !IsInput(w)) continue;
    // A combo box's own line edit speaks for the combo box.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
      continue;
    inputs << w;
  }
  return inputs;
}

// The inputs that a screen reader could not tell apart: no name, a caption that says nothing
// ("-"), or one name for two inputs (a label that also stands for the field beside it).
QStringList Unnamed(QWidget* window, const QList<QWidget*>& inputs) {
  QHash<const QWidget*, QString> buddies;
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() && !label->text().isEmpty())
      buddies.insert(label->buddy(), WithoutAccelerator(label->text()));
  QHash<QString, int> uses;
  for (const QWidget* input : inputs) ++uses[Announced(input, buddies)];
  QStringList unnamed;
  for (const QWidget* input : inputs) {
    const QString name = Announced(input, buddies);
    const bool saysSomething =
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!saysSomething || uses.value(name) > 1)
      unnamed << QStringLiteral("%1 \"%2\"").arg(input->objectName(), name);
  }
  return unnamed;
}

// The channel dialog showing what only some channels show: the tone or code list of each tone
// row (`rxTone`, `txTone`: 1 CTCSS, 2 DCS) and the entry list of a signalling (1 to 3).
QWidget* ChannelDialogShowing(Workspace& ws, int rxTone, int txTone, int signalling) {
  auto* dialog = new FrmCHEdit(ws, 1);
  dialog->findChild<QLineEdit*>("Text1_0")->setText(QStringLiteral("440.00000"));
  dialog->findChild<QComboBox*>("Combo1_5")->setCurrentIndex(rxTone);
  dialog->findChild<QComboBox*>("Combo1_10")->setCurrentIndex(txTone);
  dialog->findChild<QComboBox*>("Combo1_4")->setCurrentIndex(signalling);
  return dialog;
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void everyInputHasAName() {
    QTemporaryDir dir;
    QStringList problems;
    QSet<QString> channelInputs;
    for (int language : {1, 2}) {
      Workspace ws;
      editor_test::StartInLanguage(ws, dir, language);
      const std::function<QWidget*()> make[] = {
          [&] { return new FrmMain(ws); },
          [&] { return new Frm5Tone(ws); },
          [&] { return new FrmDTMF(ws); },
          [&] { return new Frm2Tone(ws); },
          [&] { return new FrmOption(ws); },
          [&] { return new FrmScan(ws); },
          [&] { return new FrmAlert(ws); },
          [&] { return new FrmCHEdit(ws, 1); },
          [&] { return ChannelDialogShowing(ws, 1, 2, 1); },
          [&] { return ChannelDialogShowing(ws, 2, 1, 3); },
          [&] { return ChannelDialogShowing(ws, 0, 0, 2); },
          [&] { return new FrmCommuBook(ws); },
          [&] { return new FrmPrintList(ws); },
          [&] { return new FrmModel(ws, [] { return true; }); },
          [&] { return new FrmComSet(ws.Language, "", {}); },
          [&] { return new FrmPortDoctor(ws.Language, {"ttyUSB0"}, PortDoctorView{}); },
          [&] { return new FrmPassWord(ws.Language, ""); },
          [&] { return new FrmEditSeveral(ws, 2); }};
      for (const auto& open : make) {
        std::unique_ptr<QWidget> w(open());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QList<QWidget*> inputs = Inputs(w.get());
        if (qobject_cast<FrmCHEdit*>(w.get()))
          for (const QWidget* input : inputs) channelInputs << input->objectName();
        const QStringList unnamed = Unnamed(w.get(), inputs);
        if (!unnamed.isEmpty())
          problems << QStringLiteral("%1 (%2): %3")
                          .arg(w->objectName())
                          .arg(language)
                          .arg(unnamed.join(", "));
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // The lists that share a row with another were walked too.
    for (const char* shown :
         {"Combo3_0", "Combo3_1", "Combo3_2", "Combo3_3", "Combo4_0", "Combo4_1", "Combo4_2"})
      QVERIFY2(channelInputs.contains(QLatin1String(shown)), shown);
  }

  // The channel grid keeps Tab for its cells; F6 and Ctrl+Tab still take the keyboard from
  // pane to pane, both ways.
  void panesAreReachableByKeyboard() {
    QTemporaryDir dir;
    Workspace ws;
    editor_test::StartInLanguage(ws, dir, 1);
    FrmMain win(ws);
    win.show();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    QWidget* const tree = win.Tree();
    QTableView* const grid = win.Grid();

    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    const int column = grid->currentIndex().column();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex().column(), column + 1);

    struct Move {
      QWidget* from;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      QWidget* to;
    };
    const Move moves[] = {
        {grid, Qt::Key_F6, Qt::NoModifier, tree},
        {tree, Qt::Key_F6, Qt::NoModifier, grid},
        {grid, Qt::Key_F6, Qt::ShiftModifier, tree},
        {tree, Qt::Key_F6, Qt::ShiftModifier, grid},
        {grid, Qt::Key_Tab, Qt::ControlModifier, tree},
        {grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, tree},
        {tree, Qt::Key_Tab, Qt::ControlModifier, grid},
        {tree, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, grid},
    };
    for (const Move& m : moves) {
      m.from->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), m.from);
      QTest::keyClick(m.from, m.key, m.modifiers);
      QVERIFY2(QApplication::focusWidget() == m.to,
               qPrintable(QStringLiteral("%1 from %2")
                              .arg(QKeySequence(m.key | m.modifiers).toString())
                              .arg(m.from->objectName())));
    }
  }

  // Ctrl+Tab and Ctrl+Shift+Tab leave every grid of the dialogs, from the grid and from a
  // cell being edited.
  void ctrlTabLeavesEveryGrid() {
    QTemporaryDir dir;
    Workspace ws;
    editor_test::StartInLanguage(ws, dir, 1);
    const std::pair<std::function<QWidget*()>, const char*> grids[] = {
        {[&] { return new Frm2Tone(ws); }, "MSHFlexGrid1"},
        {[&] { return new Frm5Tone(ws); }, "MSHFlexGrid1"},
        {[&] { return new FrmCommuBook(ws); }, "MSFlexGrid1"}};
    for (const auto& [open, name] : grids) {
      std::unique_ptr<QWidget> w(open());
      w->show();
      QVERIFY(QTest::qWaitForWindowActive(w.get()));
      auto* grid = w->findChild<QAbstractItemView*>(QLatin1String(name));
      QVERIFY(grid);
      for (const bool forward : {true, false}) {
        for (const bool editing : {false, true}) {
          grid->setFocus();
          QTRY_VERIFY(QApplication::focusWidget() == grid ||
                      grid->isAncestorOf(QApplication::focusWidget()));
          // A move to another cell opens its editor where the grid edits in place.
          if (editing) grid->setCurrentIndex(grid->model()->index(2, 2));
          QWidget* from = QApplication::focusWidget();
          QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                          forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
          QWidget* to = QApplication::focusWidget();
          QVERIFY2(to && to != grid && !grid->isAncestorOf(to),
                   qPrintable(QStringLiteral("%1 %2 from %3")
                                  .arg(w->objectName(), forward ? "Ctrl+Tab" : "Ctrl+Shift+Tab",
                                       from->objectName())));
        }
      }
    }
  }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
