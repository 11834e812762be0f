// Draws Pitwell's image assets with Qt alone and writes them into a folder:
// the window's background picture and its icons. Run it by hand after a
// change to the drawing and commit what it writes:
//   QT_QPA_PLATFORM=offscreen build/tools/make_assets ui/resources
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>

#include <cstdio>
#include <vector>

namespace {

const QColor kTeal(0, 128, 128);
const QColor kPaper(232, 242, 240);
const QColor kInk(20, 28, 28);
constexpr int kDotsPerMetreAt96Dpi = 3780;

// The title sits between the panels that the window shows at its left and
// right, and the notes label covers it whole when it shows.
const QRect kTitleArea(184, 44, 134, 96);

void Hatch(QPainter& p, const QPainterPath& area, const QColor& colour, int step, bool cross)
{
    p.save();
    p.setClipPath(area);
    p.setPen(QPen(colour, 1));
    const QRectF box = area.boundingRect();
    const int span = int(box.width() + box.height());
    for (int d = -span; d < span; d += step) {
        p.drawLine(QPointF(box.left() + d, box.top()), QPointF(box.left() + d + box.height(), box.bottom()));
        if (cross)
            p.drawLine(QPointF(box.right() - d, box.top()),
                       QPointF(box.right() - d - box.height(), box.bottom()));
    }
    p.restore();
}

QPainterPath Ridge(int width, int baseY, double amplitude, double wavelength, double phase, int bottom)
{
    QPainterPath path;
    path.moveTo(0, bottom);
    for (int x = 0; x <= width; x += 4) {
        const double y = baseY - amplitude * std::sin(x / wavelength + phase) -
                         amplitude * 0.35 * std::sin(x / (wavelength * 0.37) + phase * 2);
        path.lineTo(x, y);
    }
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

void DrawLandscape(QPainter& p, const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);

    QPainterPath sky;
    sky.addRect(0, 0, w, h);
    QPainterPath titlePlate;
    titlePlate.addRoundedRect(kTitleArea.adjusted(-6, -6, 6, 6), 4, 4);
    Hatch(p, sky.subtracted(titlePlate), QColor(0, 128, 128, 70), 9, false);

    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath far = Ridge(w, 205, 18, 70, 0.6, h);
    Hatch(p, far, QColor(0, 128, 128, 150), 6, true);
    p.setPen(QPen(kInk, 1.5));
    p.drawPath(far);

    const QPainterPath near = Ridge(w, 250, 10, 110, 2.1, h);
    p.fillPath(near, kPaper);
    Hatch(p, near, kTeal, 4, true);
    p.setPen(QPen(kInk, 2));
    p.drawPath(near);

    // A pit with its ring of wells and the lowered water table.
    const QRectF pit(360, 262, 170, 36);
    p.fillRect(pit, kPaper);
    Hatch(
        p,
        [&] {
            QPainterPath a;
            a.addRect(pit);
            return a;
        }(),
        QColor(0, 0, 0, 90), 7, false);
    p.setPen(QPen(kInk, 2));
    p.drawRect(pit);
    for (int x = 350; x <= 540; x += 38)
        p.drawLine(QPointF(x, 252), QPointF(x, 330));
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawLine(QPointF(300, 240), QPointF(600, 240));

    // A plain sun over the far ridge.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(470, 70), 22, 22);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265 / 6;
        p.drawLine(QPointF(470 + 28 * std::cos(a), 70 + 28 * std::sin(a)),
                   QPointF(470 + 36 * std::cos(a), 70 + 36 * std::sin(a)));
    }
}

void DrawTitle(QPainter& p)
{
    struct Line {
        const char* text;
        int pixels;
        bool bold;
    };
    const Line lines[] = {
        {"基坑管井降水", 20, true}, {"大井法设计计算", 16, false}, {"涌水量·井数·井深·井距", 11, false}};
    p.setPen(kInk);
    int y = kTitleArea.top();
    for (const Line& line : lines) {
        QFont font(QStringLiteral("AR PL UMing CN"));
        font.setPixelSize(line.pixels);
        font.setBold(line.bold);
        p.setFont(font);
        const QRect row(kTitleArea.left(), y, kTitleArea.width(), line.pixels + 12);
        p.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(line.text));
        y += row.height() + 4;
    }
}

// The picture of 1024 x 768 pixels, drawn at `scale` times that size for
// screens above 100 % scaling: the same strokes and text, not an upscale.
QImage Background(int scale)
{
    QImage image(1024 * scale, 768 * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(scale, scale);
    DrawLandscape(p, QSize(1024, 768));
    DrawTitle(p);
    p.end();
    image.setDotsPerMeterX(kDotsPerMetreAt96Dpi * scale);
    image.setDotsPerMeterY(kDotsPerMetreAt96Dpi * scale);
    return image.convertToFormat(QImage::Format_RGB888);
}

// The 16 colours of the classic Windows palette.
QList<QRgb> SixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// A generic application window: frame, title bar with its buttons, and a
// client area with a few lines of content.
QImage AppWindowIcon(int size, bool monochrome)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double u = size / 16.0;
    const QColor bar = monochrome ? Qt::black : QColor(0, 0, 128);
    const QColor line = monochrome ? Qt::black : QColor(0, 128, 128);
    p.fillRect(QRectF(0, 1 * u, 16 * u, 14 * u), Qt::black);
    p.fillRect(QRectF(1 * u, 2 * u, 14 * u, 12 * u), Qt::white);
    p.fillRect(QRectF(1 * u, 2 * u, 14 * u, 3 * u), bar);
    p.fillRect(QRectF(12 * u, 3 * u, 2 * u, 1 * u), Qt::white);
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(3 * u, (7 + 2 * i) * u, (i == 2 ? 6 : 10) * u, 1 * u), line);
    p.end();
    return image;
}

QImage Indexed(const QImage& image, const QList<QRgb>& colours)
{
    return image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
}

void Put16(QByteArray& out, quint16 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void Put32(QByteArray& out, quint32 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// The BITMAPINFOHEADER of an icon image: its height counts the image and its
// mask, hence twice the size; no compression, no resolution.
void PutIconHeader(QByteArray& out, int size, int bits, quint32 imageBytes, quint32 colourCount)
{
    Put32(out, 40);
    Put32(out, quint32(size));
    Put32(out, quint32(size * 2));
    Put16(out, 1);
    Put16(out, quint16(bits));
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, colourCount);
    Put32(out, 0);
}

// One icon image as Windows stores it: a bottom-up DIB of 1 or 4 bits per
// pixel, followed by its transparency mask.
QByteArray DibEntry(const QImage& argb, int bits, const QList<QRgb>& colours)
{
    const QImage indexed = Indexed(argb, colours);
    const int size = argb.width();
    const int rowBytes = ((size * bits + 31) / 32) * 4;
    const int maskBytes = ((size + 31) / 32) * 4;
    QByteArray out;
    PutIconHeader(out, size, bits, quint32((rowBytes + maskBytes) * size), quint32(colours.size()));
    for (QRgb c : colours) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        for (int x = 0; x < size; ++x) {
            const int index = qAlpha(argb.pixel(x, y)) < 128 ? 0 : indexed.pixelIndex(x, y);
            const int bit = x * bits;
            row[bit / 8] = char(row[bit / 8] | (index << (8 - bits - bit % 8)));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskBytes, 0);
        for (int x = 0; x < size; ++x) {
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

// A true-colour icon image: a bottom-up 32-bit DIB with its alpha, and an
// empty mask (the alpha decides).
QByteArray TrueColourEntry(const QImage& argb)
{
    const int size = argb.width();
    const int maskBytes = ((size + 31) / 32) * 4;
    QByteArray out;
    PutIconHeader(out, size, 32, quint32((size * 4 + maskBytes) * size), 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = argb.pixel(x, y);
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(qAlpha(c)));
        }
    }
    out.append(QByteArray(qsizetype{maskBytes} * size, 0));
    return out;
}

// The 256-pixel image is stored as PNG, as Windows expects at that size.
QByteArray PngEntry(const QImage& argb)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    argb.save(&buffer, "PNG");
    return out;
}

QByteArray IcoFile()
{
    const QList<QRgb> colours = SixteenColours();
    const QList<QRgb> mono = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    struct Entry {
        int size;
        int bits;
        QByteArray data;
    };
    const std::vector<Entry> entries = {
        {32, 4, DibEntry(AppWindowIcon(32, false), 4, colours)},
        {16, 4, DibEntry(AppWindowIcon(16, false), 4, colours)},
        {32, 1, DibEntry(AppWindowIcon(32, true), 1, mono)},
        // True colour for today's Explorer and for display scaling up to 200 %.
        {16, 32, TrueColourEntry(AppWindowIcon(16, false))},
        {24, 32, TrueColourEntry(AppWindowIcon(24, false))},
        {32, 32, TrueColourEntry(AppWindowIcon(32, false))},
        {48, 32, TrueColourEntry(AppWindowIcon(48, false))},
        {64, 32, TrueColourEntry(AppWindowIcon(64, false))},
        {128, 32, TrueColourEntry(AppWindowIcon(128, false))},
        {256, 32, PngEntry(AppWindowIcon(256, false))},
    };
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (const Entry& e : entries) {
        // A size of 256 is written as 0; the colour count only below 8 bits.
        out.append(char(e.size == 256 ? 0 : e.size));
        out.append(char(e.size == 256 ? 0 : e.size));
        out.append(char(e.bits == 4 ? 16 : e.bits == 1 ? 2 : 0));
        out.append(char(0));
        Put16(out, 1);
        Put16(out, quint16(e.bits));
        Put32(out, quint32(e.data.size()));
        Put32(out, offset);
        offset += quint32(e.data.size());
    }
    for (const Entry& e : entries)
        out.append(e.data);
    return out;
}

// The PNGs keep the icon's 16 colours, with transparency.
QImage SixteenColourPng(int size)
{
    const QImage argb = AppWindowIcon(size, false);
    QImage out = Indexed(argb, SixteenColours()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = Background(1).save(folder.filePath(QStringLiteral("background.jpg")), "JPEG", 90);
    ok = ok && Background(2).save(folder.filePath(QStringLiteral("background@2x.jpg")), "JPEG", 90);
    ok = ok && SixteenColourPng(16).save(folder.filePath(QStringLiteral("pitwell-16.png")));
    ok = ok && SixteenColourPng(32).save(folder.filePath(QStringLiteral("pitwell-32.png")));
    ok = ok && SixteenColourPng(48).save(folder.filePath(QStringLiteral("pitwell-48.png")));
    ok = ok && Write(folder.filePath(QStringLiteral("pitwell.ico")), IcoFile());
    if (!ok)
        std::fprintf(stderr, "make_assets: could not write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
