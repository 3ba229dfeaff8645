// Draws the report tree's fourteen 16 x 16 pictures and the window's 32 x 32 information
// picture as PNG files. Usage: report_images <folder> [<preview.png>]
// The preview, when asked for, shows every picture eight times enlarged.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

const QColor kOutline(40, 40, 40);
const QColor kGreen(30, 160, 40);
const QColor kRed(210, 30, 30);
const QColor kYellow(250, 200, 20);
const QColor kInk(20, 50, 120);

QImage blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared here; whatever no shape covers
    // stays transparent in the PNG.
    image.fill(Qt::transparent);
    return image;
}

// A 5 pixel high font for the framed labels: each glyph is its width and five rows of
// bits, left bit first.
struct Glyph {
    char Char;
    int Width;
    // The lowest bit is the rightmost column: 'A' has width 3 and rows 2, 5, 7, 5, 5, which read
    // as 010, 101, 111, 101, 101.
    int Rows[5];
};

// The result points into a static table and stays valid for the whole run; a character without a
// glyph gives null, which both callers handle.
const Glyph *findGlyph(char c)
{
    static const Glyph font[] = {
        {'A', 3, {2, 5, 7, 5, 5}}, {'B', 3, {6, 5, 6, 5, 6}}, {'C', 3, {3, 4, 4, 4, 3}},
        {'1', 2, {1, 3, 1, 1, 1}}, {'2', 3, {6, 1, 2, 4, 7}}, {'3', 3, {6, 1, 2, 1, 6}},
        {'4', 3, {5, 5, 7, 1, 1}}, {'.', 1, {0, 0, 0, 0, 1}},
    };
    for (const Glyph &glyph : font)
        if (glyph.Char == c)
            return &glyph;
    return nullptr;
}

// Returns the glyph's width so that the caller can advance by it; a character missing from the
// font draws nothing and returns 0.
int glyph(QPainter &p, char c, int x, int y, const QColor &color)
{
    const Glyph *glyph = findGlyph(c);
    if (!glyph)
        return 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < glyph->Width; ++col)
            if (glyph->Rows[row] & (1 << (glyph->Width - 1 - col)))
                p.fillRect(x + col, y + row, 1, 1, color);
    return glyph->Width;
}

void framedText(QPainter &p, const char *text)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(90, 90, 110));
    p.setBrush(QColor(255, 255, 240));
    // Without antialiasing the one pixel pen adds a column and a row, so the frame covers columns
    // 0 to 15 and rows 3 to 13; the text in rows 6 to 10 then has two clear rows above and below.
    p.drawRect(0, 3, 15, 10);
    // The whole width is needed before drawing, to centre the text. "3.14" is 3 + 1 + 2 + 3 plus
    // three gaps, 12 in all, so it starts at x = 2. A character without a glyph counts only its
    // gap, as in the drawing loop.
    int width = 0;
    for (const char *c = text; *c; ++c)
        width += (findGlyph(*c) ? findGlyph(*c)->Width : 0) + (c[1] ? 1 : 0);
    int x = (16 - width) / 2;
    for (const char *c = text; *c; ++c)
        x += glyph(p, *c, x, 6, kInk) + 1;
}

// A globe in the upper left 14 x 14 pixels, leaving the lower right corner for a badge.
void globe(QPainter &p, qreal size = 13.5)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(0.5, 0.5, size, size);
    QRadialGradient shade(ball.center() - QPointF(2.5, 2.5), size * 0.75);
    shade.setColorAt(0, QColor(150, 210, 255));
    shade.setColorAt(1, QColor(20, 90, 190));
    p.setPen(QPen(QColor(10, 50, 120), 1));
    p.setBrush(shade);
    p.drawEllipse(ball);
    // Land, then the grid.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 160, 70));
    QPainterPath land;
    // The land is laid out for a ball of 13.5; s stretches it with the ball, 1 at the default size
    // and about 1.07 for the 14.5 of object().
    const qreal s = size / 13.5;
    land.moveTo(3 * s, 3.5 * s);
    land.cubicTo(5 * s, 2 * s, 7 * s, 3 * s, 6.5 * s, 5 * s);
    land.cubicTo(6 * s, 7 * s, 4 * s, 6.5 * s, 4.5 * s, 9 * s);
    land.cubicTo(3 * s, 9 * s, 1.5 * s, 6 * s, 3 * s, 3.5 * s);
    land.moveTo(8.5 * s, 7 * s);
    land.cubicTo(10.5 * s, 6 * s, 12.5 * s, 7.5 * s, 11 * s, 10 * s);
    land.cubicTo(10 * s, 12 * s, 8 * s, 11 * s, 8.5 * s, 7 * s);
    p.drawPath(land);
    p.setPen(QPen(QColor(230, 245, 255, 170), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(ball.center().x() - size * 0.22, 0.5, size * 0.44, size));
    p.drawLine(QPointF(0.8, ball.center().y()), QPointF(size + 0.2, ball.center().y()));
}

// The mark is laid out in a box 7 wide, and origin is that box's upper left corner: pass() at (8,
// 8.5) gets (8, 12), (10.5, 14.5) and (15, 9). The wider white line goes first, so that 0.8 pixel
// of it, times scale, shows on each side of the green.
void tick(QPainter &p, QPointF origin, qreal scale = 1)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF mark{QPointF(0, 3.5), QPointF(2.5, 6), QPointF(7, 0.5)};
    for (QPointF &point : mark)
        point = origin + point * scale;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.6 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(mark);
    p.setPen(QPen(kGreen, 2.0 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(mark);
}

void cross(QPainter &p, QRectF box, const QColor &color = kRed, bool halo = true)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Both diagonals are drawn with one pen before the next pen starts; otherwise the white of the
    // second diagonal would cut through the colour of the first.
    const auto strokes = [&](const QPen &pen) {
        p.setPen(pen);
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
    };
    if (halo)
        strokes(QPen(Qt::white, 3.8, Qt::SolidLine, Qt::RoundCap));
    strokes(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
}

void exclamation(QPainter &p, QPointF top, qreal length, qreal width, const QColor &color)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, top + QPointF(0, length));
    // With round caps a point becomes a dot as wide as the line. Its centre lies 1.4 widths below
    // the line's end, which leaves a gap of 0.4 width between the two.
    p.drawPoint(top + QPointF(0, length + 1.4 * width));
}

// A flowsheet: a vessel feeding an exchanger through a stream with an arrow.
void flowsheet(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(200, 215, 235));
    p.drawRoundedRect(QRectF(1.5, 1.5, 5, 12), 2.5, 2.5);
    p.setBrush(QColor(235, 235, 200));
    p.drawEllipse(QRectF(9.5, 5.5, 5, 5));
    p.drawLine(QPointF(12, 5.5), QPointF(12, 10.5));
    p.setPen(QPen(QColor(20, 60, 160), 1.2));
    p.drawLine(QPointF(6.5, 8), QPointF(9, 8));
    p.setBrush(QColor(20, 60, 160));
    p.setPen(Qt::NoPen);
    // Drawn last so that the arrowhead lies over the exchanger's edge: its tip at 9.6 just passes
    // the outline at 9.5.
    p.drawPolygon(QPolygonF{QPointF(9.6, 8), QPointF(7.6, 6.4), QPointF(7.6, 9.6)});
}

QImage pass()
{
    QImage image = blank(16);
    QPainter p(&image);
    globe(p);
    tick(p, QPointF(8, 8.5));
    return image;
}

QImage fail()
{
    QImage image = blank(16);
    QPainter p(&image);
    globe(p);
    cross(p, QRectF(9.5, 9.5, 5, 5));
    return image;
}

QImage object()
{
    QImage image = blank(16);
    QPainter p(&image);
    globe(p, 14.5);
    return image;
}

QImage framed(const char *text)
{
    QImage image = blank(16);
    QPainter p(&image);
    framedText(p, text);
    return image;
}

QImage enumeration()
{
    QImage image = blank(16);
    QPainter p(&image);
    for (int row = 0; row < 3; ++row) {
        const int y = 2 + row * 5;
        p.fillRect(1, y, 3, 3, kInk);
        p.fillRect(6, y + 1, 9, 1, QColor(80, 80, 80));
    }
    return image;
}

QImage date()
{
    QImage image = blank(16);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, kRed);
    // The two rings overlap the red band, so they must follow it; both stand out one row above the
    // frame.
    p.fillRect(4, 1, 1, 3, kOutline);
    p.fillRect(11, 1, 1, 3, kOutline);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3, 7 + row * 2, 2, 1,
                       row == 1 && col == 2 ? kRed : QColor(120, 120, 120));
    return image;
}

QImage boolean()
{
    QImage image = blank(16);
    QPainter p(&image);
    tick(p, QPointF(0.5, 4), 0.95);
    cross(p, QRectF(9.5, 5, 5, 5), kRed, false);
    return image;
}

QImage error()
{
    QImage image = blank(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 0, 0), 1));
    QRadialGradient shade(QPointF(6, 6), 9);
    shade.setColorAt(0, QColor(255, 110, 100));
    shade.setColorAt(1, QColor(200, 10, 10));
    p.setBrush(shade);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    cross(p, QRectF(5, 5, 6, 6), Qt::white, false);
    return image;
}

QImage warning()
{
    QImage image = blank(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 80, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF{QPointF(8, 0.8), QPointF(15.3, 14.6), QPointF(0.7, 14.6)});
    exclamation(p, QPointF(8, 5.2), 4.6, 1.8, kOutline);
    return image;
}

QImage warn()
{
    QImage image = blank(16);
    QPainter p(&image);
    globe(p);
    p.setPen(QPen(QColor(110, 70, 0), 1));
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(7.5, 7.5, 8, 8));
    exclamation(p, QPointF(11.5, 9.2), 2.8, 1.6, Qt::black);
    return image;
}

QImage pfdFail()
{
    QImage image = blank(16);
    QPainter p(&image);
    flowsheet(p);
    cross(p, QRectF(9.5, 9.5, 5, 5));
    return image;
}

QImage pfd()
{
    QImage image = blank(16);
    QPainter p(&image);
    flowsheet(p);
    return image;
}

// A speech balloon with the letter i.
QImage information()
{
    QImage image = blank(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath balloon;
    balloon.addEllipse(QRectF(1.5, 1.5, 29, 22));
    QPainterPath tail;
    tail.moveTo(8, 19);
    tail.lineTo(5, 30.5);
    tail.lineTo(15, 22);
    // United into one path, the balloon and its tail get a single outline; drawn one after the
    // other, a pen line would cross where they meet.
    balloon = balloon.united(tail);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(balloon);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 80, 200));
    p.drawEllipse(QRectF(14, 5, 4, 4));
    p.drawRoundedRect(QRectF(14, 10.5, 4, 10), 1, 1);
    p.drawRect(QRectF(12.5, 10.5, 3, 1.6));
    p.drawRect(QRectF(12.5, 18.9, 7, 1.6));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is made, so this has to come first.
    // Offscreen needs no display; a value already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: report_images <folder> [<preview.png>]\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The name becomes the file name, and the order gives each picture its place in the preview:
    // eight in the first row, the rest in the second.
    const std::vector<std::pair<const char *, std::function<QImage()>>> pictures{
        {"pass", pass},
        {"fail", fail},
        {"object", object},
        {"string", [] { return framed("ABC"); }},
        {"integer", [] { return framed("123"); }},
        {"real", [] { return framed("3.14"); }},
        {"enum", enumeration},
        {"date", date},
        {"boolean", boolean},
        {"cmerror", error},
        {"cmwarning", warning},
        {"warn", warn},
        {"pfdfail", pfdFail},
        {"pfd", pfd},
        {"information", information},
    };
    // Eight columns of 128 pixels with nine 8 pixel gaps make 1096; two rows of 256 with three
    // gaps make 536.
    QImage preview(8 * 16 * 8 + 9 * 8, 2 * 8 * 32 + 3 * 8, QImage::Format_ARGB32_Premultiplied);
    preview.fill(QColor(200, 200, 200));
    QPainter sheet(&preview);
    int index = 0;
    for (const auto &[name, draw] : pictures) {
        const QImage image = draw();
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        // The folder must exist already, as nothing here creates it. The first failure ends the
        // run with 1, leaving the files written before it.
        if (!image.save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            return 1;
        }
        // Cells are 136 apart across and 264 down. The 32 pixel picture is last, index 14, at
        // (824, 272); enlarged it is 256 wide and takes the room of two cells, up to 1080.
        const int x = 8 + (index % 8) * (16 * 8 + 8);
        const int y = 8 + (index / 8) * (32 * 8 + 8);
        sheet.fillRect(x, y, 16 * 8, 16 * 8, Qt::white);
        sheet.drawImage(QRect(x, y, image.width() * 8, image.height() * 8), image);
        ++index;
    }
    sheet.end();
    if (argc > 2 && !preview.save(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}
