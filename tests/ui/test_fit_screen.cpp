// Every large dialog stays on a small screen: it fits the free area, and OK is on the screen
// (below the scrolled fields when they scroll) and reached by Tab, in both languages.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "started_workspace.h"
#include "ui/channel/frm_chedit.h"
#include "ui/common/fit_screen.h"
#include "ui/editors/frm_alert.h"
#include "ui/editors/frm_model.h"
#include "ui/editors/frm_option.h"
#include "ui/editors/frm_scan.h"
#include "ui/link/frm_comset.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_port_doctor.h"
#include "ui/link/frm_testdata.h"
#include "ui/main/frm_dialogs.h"
#include "ui/main/frm_edit_several.h"
#include "ui/signalling/frm_2tone.h"
#include "ui/signalling/frm_5tone.h"
#include "ui/signalling/frm_dtmf.h"
#include "ui/signalling/frm_special_call.h"

using namespace tr716;

// Each dialog is shown for real and measured against the screen it opens on, so the results depend
// on the display the tests run on.
class TestFitScreen : public QObject {
  Q_OBJECT

 private slots:
  // Builds 2 languages times 7 dialogs, 14 rows, named for example "scan zh". Each row's dialog
  // number picks an entry of `make` in the test, so the order of `names` must follow that list.
  void dialogsFitTheScreenAndOkIsReachable_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("dialog");
    const char* names[] = {"5-tone", "DTMF", "2-tone", "options", "scan", "alert", "channel"};
    for (int language : {1, 2})
      for (int d = 0; d < 7; ++d)
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(names[d]).arg(language == 1 ? "en" : "zh")))
            << language << d;
  }

  // A window manager cuts a title wider than its window: each dialog is as wide as its
  // title, in both languages.
  void titlesAreWhole() {
    // One configuration folder serves both language passes.
    QTemporaryDir dir;
    for (int language : {1, 2}) {
      Workspace ws;
      editor_test::StartInLanguage(ws, dir, language);
      // Declared before the list so that both FrmSpecial dialogs built from it in this pass have
      // it to use.
      Frm5Tone fiveTone(ws);
      const std::function<QDialog*()> make[] = {
          [&] { return new FrmEditSeveral(ws, 3); },
          [&] { return new FrmDTMFSpecial(ws, QChar('*'), QStringLiteral("123")); },
          [&] { return new FrmSpecial(fiveTone, ws, 0); },
          [&] { return new FrmSpecial(fiveTone, ws, 1); },
          [&] { return new FrmPassWord(ws.Language, ""); },
          [&] { return new FrmComSet(ws.Language, "", {}); },
          [&] { return new FrmPortDoctor(ws.Language, {"ttyUSB0"}, PortDoctorView{}); },
          [&] { return new FrmModel(ws, [] { return true; }); },
          [&] { return new FrmEMG(ws); },
          [&] { return new FrmTestData(ws); },
          [&] { return new FrmLanguage(ws); },
          [&] { return new FrmAbout(ws); },
          [&] { return new Frm5Tone(ws); },
          [&] { return new FrmCHEdit(ws, 1); }};
      for (const auto& open : make) {
        std::unique_ptr<QDialog> d(open());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // TitleWidth gives the width the title needs; a narrower dialog would have its title cut.
        QVERIFY2(d->width() >= TitleWidth(d.get()),
                 qPrintable(QStringLiteral("%1: %2 px for \"%3\"")
                                .arg(d->objectName())
                                .arg(d->width())
                                .arg(d->windowTitle())));
      }
    }
  }

  void dialogsFitTheScreenAndOkIsReachable() {
    QFETCH(int, language);
    QFETCH(int, dialog);
    QTemporaryDir dir;
    Workspace ws;
    editor_test::StartInLanguage(ws, dir, language);
    const std::function<QDialog*()> make[] = {
        [&] { return new Frm5Tone(ws); },    [&] { return new FrmDTMF(ws); },
        [&] { return new Frm2Tone(ws); },    [&] { return new FrmOption(ws); },
        [&] { return new FrmScan(ws); },     [&] { return new FrmAlert(ws); },
        [&] { return new FrmCHEdit(ws, 1); }};
    // The row's dialog number, 0 to 6, selects the constructor; 6 is the channel dialog.
    std::unique_ptr<QDialog> d(make[dialog]());
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // The available geometry leaves out the room that panels and taskbars take, so it is the free
    // area the dialog must fit.
    const QRect area = d->screen()->availableGeometry();
    QVERIFY2(d->width() <= area.width() && d->height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(d->width())
                            .arg(d->height())
                            .arg(area.width())
                            .arg(area.height())));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("CommandOK"));
    QVERIFY(ok);
    // When FitToScreen wrapped the fields in its scroll area, OK must be outside it, or scrolling
    // would move it off view.
    if (const auto* scroll = d->findChild<QScrollArea*>(QStringLiteral("fitScreenScroll")))
      QVERIFY(!scroll->isAncestorOf(ok));
    OkIsOnScreenAndTabReachesIt(d.get(), ok);
  }

  // A dialog too tall for any screen scrolls its fields; its row of OK and Cancel stays below
  // the scroll area, on the screen, whether a button box or a row of buttons.
  void buttonRowStaysOutOfTheScrolling_data() {
    QTest::addColumn<bool>("buttonBox");
    QTest::newRow("button box") << true;
    QTest::newRow("row of buttons") << false;
  }

  void buttonRowStaysOutOfTheScrolling() {
    QFETCH(bool, buttonBox);
    QDialog d;
    auto* top = new QVBoxLayout(&d);
    auto* form = new QFormLayout;
    // One row per 10 px of free height, for example 108 rows on 1080 px. The form therefore
    // outgrows the screen whenever a row is more than 10 px high, which makes FitToScreen scroll.
    const int rows = QGuiApplication::primaryScreen()->availableGeometry().height() / 10;
    for (int r = 0; r < rows; ++r)
      form->addRow(QStringLiteral("Field %1").arg(r), new QLineEdit(&d));
    top->addLayout(form);
    QPushButton* ok = nullptr;
    if (buttonBox) {
      auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
      ok = box->button(QDialogButtonBox::Ok);
      top->addWidget(box);
    } else {
      auto* row = new QHBoxLayout;
      row->addStretch(1);
      ok = new QPushButton(QStringLiteral("OK"), &d);
      ok->setObjectName(QStringLiteral("CommandOK"));
      row->addWidget(ok);
      auto* cancel = new QPushButton(QStringLiteral("Cancel"), &d);
      cancel->setObjectName(QStringLiteral("CommandCancel"));
      row->addWidget(cancel);
      top->addLayout(row);
    }
    // Called before show; the checks below expect it to have added "fitScreenScroll".
    FitToScreen(&d);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const auto* scroll = d.findChild<QScrollArea*>(QStringLiteral("fitScreenScroll"));
    QVERIFY(scroll);
    QVERIFY(!scroll->isAncestorOf(ok));
    OkIsOnScreenAndTabReachesIt(&d, ok);
  }

 private:
  // OK lies on the screen's free area as the dialog opens, unscrolled, and the keyboard gets
  // there from the dialog's first field: Tab, and Ctrl+Tab out of a grid (whose cells keep Tab).
  static void OkIsOnScreenAndTabReachesIt(QDialog* d, QPushButton* ok) {
    QVERIFY(ok->isVisible());
    const QRect area = d->screen()->availableGeometry();
    // OK's rectangle in screen coordinates. The next check also maps it into the dialog, so it
    // must lie inside both the free area and the dialog's own bounds.
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    QVERIFY2(area.contains(okOnScreen) &&
                 d->rect().contains(QRect(ok->mapTo(d, QPoint(0, 0)), ok->size())),
             qPrintable(QStringLiteral("OK at %1,%2 on %3x%4")
                            .arg(okOnScreen.x())
                            .arg(okOnScreen.y())
                            .arg(area.width())
                            .arg(area.height())));
    // Key clicks only move focus inside an active window.
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Climbs the parents, so a cell editor inside a grid also counts as in the grid and gets
    // Ctrl+Tab.
    const auto inGrid = [](QWidget* w) {
      for (; w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return true;
      return false;
    };
    // The number of child widgets caps the presses. If OK is never reached, the loop ends and the
    // QCOMPARE fails instead of tabbing forever.
    const int chain = static_cast<int>(d->findChildren<QWidget*>().size());
    for (int presses = 0; presses < chain && QApplication::focusWidget() != ok; ++presses) {
      // Before any widget has focus, the key goes to the dialog itself.
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
      QTest::keyClick(focus, Qt::Key_Tab, inGrid(focus) ? Qt::ControlModifier : Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget(), ok);
  }
};

QTEST_MAIN(TestFitScreen)
#include "test_fit_screen.moc"
