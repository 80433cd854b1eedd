#include "ui/common/fit_screen.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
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
  // Everything goes into a scroll area, OK and Cancel with it: scrolled to, never unreachable.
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
  outer->addWidget(scroll);
  const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize inside = content->sizeHint() + QSize(bar + 2, bar + 2);
  dialog->setMinimumSize(0, 0);
  dialog->resize(inside.boundedTo(room));
}

}  // namespace tr716
