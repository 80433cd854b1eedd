#include "ui/common/fit_screen.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tr716 {

int TitleWidth(const QDialog* dialog) {
  QFont font = dialog->font();
  font.setBold(true);
  constexpr int kIconAndButtons = 140;
  return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + kIconAndButtons;
}

namespace {

void KeepTitleWhole(QDialog* dialog, QLayout* layout) {
  const int need = TitleWidth(dialog);
  layout->activate();
  if (dialog->sizeHint().width() >= need && dialog->minimumWidth() >= need) return;
  if (layout->sizeConstraint() == QLayout::SetFixedSize) {
    // The layout decides the size: give it a row as wide as the title.
    const QMargins m = layout->contentsMargins();
    layout->addItem(
        new QSpacerItem(need - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  } else if (dialog->minimumWidth() == dialog->maximumWidth()) {
    dialog->setFixedWidth(std::max(need, dialog->maximumWidth()));
  } else {
    dialog->setMinimumWidth(std::max(need, dialog->minimumWidth()));
  }
  layout->activate();
}

// Whether `item` holds the dialog's closing buttons: a QDialogButtonBox, or a push button that
// is the default one or named as OK, Cancel and Close are.
bool HoldsClosingButtons(QLayoutItem* item) {
  if (QWidget* w = item->widget()) {
    if (qobject_cast<QDialogButtonBox*>(w)) return true;
    const auto* button = qobject_cast<QPushButton*>(w);
    if (!button) return false;
    const QString name = button->objectName().toLower();
    return button->isDefault() || name == QStringLiteral("commandok") ||
           name == QStringLiteral("commandcancel") || name == QStringLiteral("commandclose");
  }
  if (QLayout* inner = item->layout())
    for (int i = 0; i < inner->count(); ++i)
      if (HoldsClosingButtons(inner->itemAt(i))) return true;
  return false;
}

// Whether `item` is a row of buttons only (spaces between them allowed), so that it can stand
// apart from the fields it closes.
bool IsButtonRow(QLayoutItem* item) {
  if (QWidget* w = item->widget())
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QDialogButtonBox*>(w);
  if (QLayout* inner = item->layout()) {
    for (int i = 0; i < inner->count(); ++i)
      if (!IsButtonRow(inner->itemAt(i))) return false;
    return true;
  }
  return item->spacerItem() != nullptr;
}

// Takes the row of OK/Cancel/Close out of the dialog's layout; null when the layout has none
// that stands on its own.
QLayoutItem* TakeButtonRow(QLayout* layout) {
  for (int i = layout->count() - 1; i >= 0; --i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!HoldsClosingButtons(item)) continue;
    if (!IsButtonRow(item) || layout->count() < 2) return nullptr;
    return layout->takeAt(i);
  }
  return nullptr;
}

}  // namespace

void FitToScreen(QDialog* dialog) {
  QLayout* layout = dialog ? dialog->layout() : nullptr;
  if (!layout) return;
  KeepTitleWhole(dialog, layout);
  const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The title bar and the borders are the window manager's: keep room for them.
  const QStyle* style = dialog->style();
  const int frame = style->pixelMetric(QStyle::PM_TitleBarHeight) +
                    2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  const QSize room = screen->availableGeometry().size() - QSize(2 * frame, 2 * frame);
  layout->activate();
  const QSize wanted = dialog->sizeHint();
  if (wanted.width() <= room.width() && wanted.height() <= room.height()) return;
  const QSize least = dialog->minimumSizeHint();
  if (least.width() <= room.width() && least.height() <= room.height()) {
    dialog->resize(wanted.boundedTo(room));
    return;
  }
  // The fields go into a scroll area; the row of OK and Cancel stays below it, always on the
  // screen. (A dialog without such a row scrolls whole: OK is scrolled to, never unreachable.)
  const QMargins margins = layout->contentsMargins();
  const int spacing = std::max(0, layout->spacing());
  QLayoutItem* buttons = TakeButtonRow(layout);  // its buttons stay the dialog's own
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("fitScreenContent"));
  content->setLayout(layout);  // takes the layout and its widgets from the dialog
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("fitScreenScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(dialog);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(scroll, 1);
  int below = 0;
  if (buttons) {
    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(margins.left(), spacing, margins.right(), margins.bottom());
    if (QLayout* row = buttons->layout()) {
      row->setParent(nullptr);  // free of the layout it came from
      foot->addLayout(row);
    } else {
      foot->addWidget(buttons->widget());
      delete buttons;
    }
    outer->addLayout(foot);
    below = foot->sizeHint().height();
  }
  const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize inside = content->sizeHint() + QSize(bar + 2, bar + 2 + below);
  dialog->setMinimumSize(0, 0);
  dialog->resize(inside.boundedTo(room));
}

}  // namespace tr716
