/*
 * Draws each tool-bar picture with QPainter, at call time, onto a transparent 32×32 pixmap and
 * wraps the pixmap in a QIcon. ToolIcon chooses the drawing by comparing the kind string. Small
 * helpers draw the shared parts: a page with a folded corner, text lines on a page, a hand-held
 * radio, and an arrow with a filled head. Each helper sets its own pen and brush and leaves them
 * set, so any code that draws after a helper sets its own again. A kind that matches no branch
 * gives an empty QIcon.
 */
#include "ui/main/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace tr716 {

namespace {

// The fixed coordinates in ToolIcon assume this 32-pixel square, so a different size would need
// every coordinate rescaled.
constexpr int kSize = 32;  // drawn large, scaled down by the tool bar as needed

const QColor kInk(48, 56, 70);
const QColor kPaper(252, 252, 248);
const QColor kBlue(40, 110, 200);
const QColor kGreen(40, 150, 80);
const QColor kRed(200, 50, 45);
const QColor kAmber(220, 160, 40);

void Page(QPainter& p, const QRectF& r) {
  QPainterPath path;
  // The fold is 30% of the width. A page 18 wide gets fold 5.4, so the corner is cut from
  // (right−5.4, top) to (right, top+5.4), and the two lines drawn after the path outline the
  // turned-down flap.
  const qreal fold = r.width() * 0.3;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setBrush(kPaper);
  p.setPen(QPen(kInk, 1.6));
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Lines(QPainter& p, const QRectF& r, int count) {
  p.setPen(QPen(kInk.lighter(160), 1.4));
  for (int i = 0; i < count; ++i) {
    // Lines start at 40% of the height and step 15% apart, inset 4 px on each side. With count 3
    // they fall at 40%, 55% and 70%; with count 5 the last one sits on the bottom edge.
    const qreal y = r.top() + r.height() * (0.4 + 0.15 * i);
    p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
  }
}

// A hand-held radio: body, antenna and display.
void Radio(QPainter& p, const QRectF& r) {
  // The antenna is drawn first and reaches 30% of the height. The body starts at 26% and is
  // painted over the antenna's foot, so the join is hidden.
  p.setPen(QPen(kInk, 1.4));
  p.setBrush(kInk);
  p.drawRect(QRectF(r.left() + r.width() * 0.62, r.top(), r.width() * 0.12, r.height() * 0.3));
  p.setBrush(QColor(70, 78, 92));
  p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.26, r.width() * 0.6,
                           r.height() * 0.74),
                    3, 3);
  p.setBrush(QColor(140, 210, 160));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.36, r.width() * 0.4,
                    r.height() * 0.18));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
  p.setPen(QPen(color, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // d is the unit direction from `from` to `to`. Clamping the divisor to at least 1 avoids
  // dividing by zero when the points coincide; d is then zero and the head collapses to a point.
  // For read, (6,16) has length about 17.09.
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  QPolygonF head;
  // The tip lies 2 px past `to`. The base corners lie 6 px back along d and 5 px to each side
  // along the normal n.
  head << to + d * 2 << to - d * 6 + n * 5 << to - d * 6 - n * 5;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(head);
}

}  // namespace

QIcon ToolIcon(const QString& kind) {
  QPixmap pm(kSize, kSize);
  // A new QPixmap's pixels are undefined, so it is cleared to transparent and only the drawn
  // shapes show on the tool bar.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (kind == "new") {
    Page(p, QRectF(7, 3, 18, 26));
    p.setPen(QPen(kAmber, 2.2));
    p.drawLine(QPointF(23, 20), QPointF(29, 26));
    p.drawLine(QPointF(29, 20), QPointF(23, 26));
    p.drawLine(QPointF(26, 18.5), QPointF(26, 27.5));
  } else if (kind == "open") {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kAmber.lighter(120));
    p.drawRect(QRectF(3, 9, 24, 18));
    p.setBrush(kAmber);
    QPolygonF front;
    front << QPointF(3, 27) << QPointF(8, 14) << QPointF(30, 14) << QPointF(27, 27);
    p.drawPolygon(front);
    p.drawRect(QRectF(3, 6, 9, 3));
  } else if (kind == "save") {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(220, 225, 232));
    p.drawRect(QRectF(8, 17, 16, 11));
    p.setBrush(kInk);
    p.drawRect(QRectF(18, 6, 3, 5));
  } else if (kind == "read" || kind == "write") {
    Radio(p, QRectF(2, 2, 18, 28));
    // Read and write share the radio. Read points down toward the radio's lower side in green;
    // write runs the other way in red.
    if (kind == "read")
      Arrow(p, QPointF(21, 10), QPointF(27, 26), kGreen);
    else
      Arrow(p, QPointF(27, 26), QPointF(21, 9), kRed);
  } else if (kind == "port") {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 205, 212));
    QPolygonF shell;  // a 9-pin serial connector, seen from the front
    shell << QPointF(3, 10) << QPointF(29, 10) << QPointF(25, 22) << QPointF(7, 22);
    p.drawPolygon(shell);
    p.setBrush(kInk);
    // Five upper pins sit 3.8 apart from x = 8.5. The four lower pins start 1.9 further right,
    // half a pitch, so they sit between the upper ones.
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(8.5 + i * 3.8, 14), 1.2, 1.2);
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(10.4 + i * 3.8, 18), 1.2, 1.2);
    p.setPen(QPen(kInk, 2.4));
    p.drawLine(QPointF(16, 22), QPointF(16, 30));
  } else if (kind == "cut") {
    p.setPen(QPen(kInk, 2.2));
    p.drawLine(QPointF(10, 3), QPointF(20, 21));
    p.drawLine(QPointF(22, 3), QPointF(12, 21));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 2.4));
    p.drawEllipse(QPointF(10, 25), 4.5, 4.5);
    p.drawEllipse(QPointF(22, 25), 4.5, 4.5);
  } else if (kind == "copy") {
    Page(p, QRectF(4, 3, 16, 20));
    Page(p, QRectF(12, 9, 16, 20));
    Lines(p, QRectF(12, 9, 16, 20), 3);
  } else if (kind == "paste") {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(4, 5, 19, 24), 2, 2);
    p.setBrush(QColor(200, 205, 212));
    p.drawRect(QRectF(9, 3, 9, 5));
    Page(p, QRectF(14, 11, 15, 19));
    Lines(p, QRectF(14, 11, 15, 19), 3);
  } else if (kind == "delete") {
    p.setPen(QPen(kRed, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
  } else if (kind == "about") {
    p.setPen(QPen(kBlue.darker(120), 1.6));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 14, 4, 11), 1.5, 1.5);
  } else {
    // No icon is built. The painter ends when it goes out of scope.
    return {};
  }
  // Painting has to be ended before the pixmap becomes the icon's source.
  p.end();
  return QIcon(pm);
}

}  // namespace tr716
