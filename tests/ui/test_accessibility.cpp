// A screen reader names every input: each field a dialog's focus chain reaches has a label
// that is its buddy or an accessible name of its own, in both languages.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "image/workspace.h"
#include "started_workspace.h"
#include "ui/channel/frm_chedit.h"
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

// The inputs of the window's focus chain that a screen reader could not name.
QStringList Unnamed(QWidget* window) {
  QHash<const QWidget*, QString> buddies;
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() && !label->text().isEmpty()) buddies.insert(label->buddy(), label->text());
  QStringList unnamed;
  QWidget* w = window;
  for (int guard = 0; guard < 2000; ++guard) {
    w = w->nextInFocusChain();
    if (w == window) break;
    if (!w->isVisibleTo(window) || !(w->focusPolicy() & Qt::TabFocus) || !IsInput(w)) continue;
    // A combo box's own line edit speaks for the combo box.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
      continue;
    if (w->accessibleName().isEmpty() && !buddies.contains(w)) unnamed << w->objectName();
  }
  return unnamed;
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void everyInputHasAName() {
    QTemporaryDir dir;
    QStringList problems;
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
        const QStringList unnamed = Unnamed(w.get());
        if (!unnamed.isEmpty())
          problems << QStringLiteral("%1 (%2): %3")
                          .arg(w->objectName())
                          .arg(language)
                          .arg(unnamed.join(", "));
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
