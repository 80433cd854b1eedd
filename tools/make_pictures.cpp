// Draws the splash pictures (English and Chinese) and the desktop icon at build time, so
// that no picture file has to be kept in the source tree.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Every coordinate is a fraction of box, so the same drawing fits the 110x200 splash area and the
// 160x216 icon area. save and restore give the caller back its pen, brush and hints.
void DrawRadio(QPainter& p, const QRectF& box) {
  // A stylised hand-held: body, antenna, display and keypad.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = box.width(), h = box.height();
  QRectF body(box.left() + w * 0.2, box.top() + h * 0.25, w * 0.6, h * 0.72);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 34, 40));
  // The antenna is drawn before the body, so the body covers the antenna's lower end.
  p.drawRoundedRect(QRectF(box.left() + w * 0.62, box.top(), w * 0.1, h * 0.3), w * 0.04, w * 0.04);
  p.drawRoundedRect(body, w * 0.08, w * 0.08);
  p.setBrush(QColor(120, 200, 140));
  p.drawRoundedRect(QRectF(body.left() + w * 0.08, body.top() + h * 0.08, w * 0.44, h * 0.16), 4,
                    4);
  p.setBrush(QColor(90, 96, 106));
  // Keypad of 4 rows by 3 columns, spaced by 0.09 of the height and 0.15 of the width.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      p.drawEllipse(QRectF(body.left() + w * (0.1 + 0.15 * c), body.top() + h * (0.32 + 0.09 * r),
                           w * 0.1, h * 0.06));
  p.restore();
}

// Draws a 480x300 picture and saves it as JPEG at quality 92. Returns false when the save fails.
bool DrawSplash(const QString& file, const QString& title, const QString& subtitle,
                const QString& footer) {
  QImage image(480, 300, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 300);
  sky.setColorAt(0, QColor(18, 52, 96));
  sky.setColorAt(1, QColor(8, 20, 40));
  p.fillRect(image.rect(), sky);
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  // Faint arcs of radius 60, 100, 140, 180 and 220 around (330, 110), from 30 to 150 degrees,
  // given in the 1/16-degree units Qt uses.
  for (int r = 60; r < 260; r += 40)
    p.drawArc(QRectF(330 - r, 110 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
  DrawRadio(p, QRectF(340, 60, 110, 200));
  p.setPen(Qt::white);
  QFont big("WenQuanYi Micro Hei", 26, QFont::Bold);
  p.setFont(big);
  p.drawText(QRectF(28, 60, 320, 50), Qt::AlignLeft | Qt::AlignVCenter, "KESTRAVO");
  QFont mid("WenQuanYi Micro Hei", 16);
  p.setFont(mid);
  p.drawText(QRectF(28, 110, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.drawText(QRectF(28, 146, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
  QFont small("WenQuanYi Micro Hei", 10);
  p.setFont(small);
  p.setPen(QColor(200, 210, 230));
  p.drawText(QRectF(28, 250, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, footer);
  p.end();
  return image.save(file, "JPG", 92);
}

// 256x256 icon on a transparent background, with a rounded square behind the radio.
QImage IconImage() {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(18, 52, 96));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
  DrawRadio(p, QRectF(48, 24, 160, 216));
  p.end();
  return image;
}

// The desktop icon in the hicolor theme's usual sizes, scaled down from the 256-pixel one.
bool WriteThemeIcons(const QDir& themeRoot, const QImage& icon) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    if (!themeRoot.mkpath(folder)) return false;
    // At 256 the original is written as it is; every smaller size is scaled smoothly.
    const QImage scaled = size == icon.width() ? icon
                                               : icon.scaled(size, size, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation);
    // The first folder or file that cannot be written stops the loop and returns false.
    if (!scaled.save(themeRoot.filePath(folder + "/tr716-cps.png"), "PNG")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Exit code 2 for a missing output folder, apart from 1 for a failed write.
  if (argc < 2) {
    std::fprintf(stderr, "usage: tr716_make_pictures OUTPUT_FOLDER [ICON_THEME_FOLDER]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  // The && chain stops at the first failure. The theme icons are written only when a second
  // argument is given.
  const bool ok = DrawSplash(out.filePath("StartE.jpg"), "TR-716 UHF Radio", "Programming Software",
                             "Rx/Tx 400 - 489.9950 MHz") &&
                  DrawSplash(out.filePath("StartC.jpg"), QString::fromUtf8("TR-716 UHF 对讲机"),
                             QString::fromUtf8("编程软件"), "Rx/Tx 400 - 489.9950 MHz") &&
                  IconImage().save(out.filePath("tr716.png"), "PNG") &&
                  (argc < 3 || WriteThemeIcons(QDir(QString::fromLocal8Bit(argv[2])), IconImage()));
  if (!ok) std::fprintf(stderr, "tr716_make_pictures: cannot write the pictures to %s\n", argv[1]);
  return ok ? 0 : 1;
}
