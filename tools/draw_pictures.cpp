// Draws the toolbar and button pictures into data/pictures: each as "<name>.png" at 32x32
// pixels and "<name>@2x.png" at 64x64, which Qt takes on a screen at twice the size. Each is
// one drawing on a 32-unit square, so both sizes show the same picture, each sharp. The
// program's own icon is drawn the same way at each size a desktop asks for, as
// "ardeval-<size>.png".
//   ardeval_pictures <data/pictures folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <functional>
#include <iostream>
#include <tuple>

namespace {

// The alpha of 170 makes the outline a half-see-through dark grey, shared by most of the pictures.
const QColor kOutline(40, 40, 40, 170);

// The width is in drawing units, so it scales with the image: 1.0 gives 1 pixel at 32x32 and 2
// pixels at 64x64.
QPen Outline(double width = 1.0) { return QPen(kOutline, width); }

void Ball(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    p.setPen(Outline());
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

// A white sign drawn as a letter, centred on `centre`.
void Sign(QPainter& p, const QString& text, QPointF centre, double size, const QColor& colour) {
    // The pixel size is truncated to an int before it is scaled, so a size of 8.5 gives an 8-unit
    // font.
    QFont font("DejaVu Sans");
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    QPainterPath path;
    // addText puts the baseline at y = 0, so the glyph sits mostly above the origin. Shifting by
    // centre minus the glyph's own bounds centre moves the middle of its ink onto `centre`,
    // whatever the font's metrics.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path.translated(centre - bounds.center()));
}

// The bulb's glow is centred up and to the left of the glass, at (13.5, 7.5) against (15.5, 10),
// so it reads as lit from that side.
void Assistant(QPainter& p) {
    QRadialGradient glow(QPointF(13.5, 7.5), 11);
    glow.setColorAt(0, QColor(255, 240, 150));
    glow.setColorAt(1, QColor(245, 170, 20));
    p.setPen(Outline());
    p.setBrush(glow);
    QPainterPath glass;
    glass.addEllipse(QPointF(15.5, 10), 9, 9);
    QPainterPath neck;
    neck.addPolygon(QPolygonF({{10, 14}, {21, 14}, {19.5, 20.5}, {11.5, 20.5}}));
    // The glass and neck are joined into one path, so the outline runs around both with no seam
    // where they meet.
    p.drawPath(glass.united(neck));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 235));
    p.drawEllipse(QPointF(12.5, 7), 1.6, 2.4);
    const QColor bands[] = {QColor(110, 110, 110), QColor(170, 170, 170), QColor(110, 110, 110),
                            QColor(70, 70, 70)};
    // Four bands are stacked down from y = 20 in steps of 2.5. The last is inset 1.5 on each side:
    // i = 3 gives x = 13, width 5 and y = 27.5.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bands[i]);
        const double inset = i == 3 ? 1.5 : 0;
        p.drawRect(QRectF(11.5 + inset, 20 + 2.5 * i, 8 - 2 * inset, 2.5));
    }
}

void CheckWin(QPainter& p) {
    Ball(p, {16, 16}, 13, QColor(55, 165, 60));
    // A miter join keeps the tick's lower corner sharp, where a round join would blunt it.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF({{9.5, 16.5}, {14, 21.5}, {22.5, 10}}));
}

void Drawings(QPainter& p) {
    p.setPen(QPen(QColor(110, 110, 110), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 21, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 160, 210));
    for (const double y : {8.0, 13.0, 18.0, 23.0}) p.drawRect(QRectF(8.5, y, 15, 1.8));
}

void Exit(QPainter& p) {
    Ball(p, {16, 16}, 13, QColor(210, 50, 50));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void Home(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(240, 220, 170));
    p.drawRect(QRectF(6.5, 14.5, 19, 13.5));
    p.setBrush(QColor(195, 90, 40));
    // The roof is drawn after the wall, so its base at y = 15 covers the wall's top edge at 14.5.
    p.drawPolygon(QPolygonF({{16, 3}, {29.5, 15}, {2.5, 15}}));
}

void LoadProject(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(215, 175, 60));
    // The tab runs from y = 7.5 to 10.5, and the body drawn next from 9.5 covers its lower part.
    p.drawRect(QRectF(3.5, 7.5, 11, 3));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(3.5, 9.5, 25.5, 18.5));
    p.setBrush(QColor(40, 115, 215));
    p.drawPolygon(QPolygonF({{16, 4}, {24, 12}, {8, 12}}));
}

void Lottery(QPainter& p) {
    Ball(p, {16, 15}, 12, QColor(250, 145, 30));
    Sign(p, "7", {16, 15}, 19, Qt::black);
}

void Online(QPainter& p) {
    Ball(p, {16, 16}, 13, QColor(60, 140, 215));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.6));
    // The meridian's half-height of 13 equals the ball's radius, so it touches the top and bottom
    // of the ball.
    p.drawEllipse(QPointF(16, 16), 5.5, 13);
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
}

void Prediction(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(120, 75, 35));
    p.drawRect(QRectF(8.5, 25, 15, 4.5));
    Ball(p, {16, 13.5}, 11, QColor(145, 70, 195));
    // The "?" is centred half a unit left of the ball's centre, at 15.5 rather than 16.
    Sign(p, "?", {15.5, 13.5}, 15, Qt::white);
}

void Print(QPainter& p) {
    p.setPen(QPen(QColor(110, 110, 110), 1.2));
    p.setBrush(QColor(195, 195, 195));
    p.drawRoundedRect(QRectF(3, 11.5, 26, 12.5), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8.5, 3.5, 15.5, 9), 1, 1);
    p.drawRoundedRect(QRectF(8.5, 19.5, 15.5, 9.5), 1, 1);
}

void SaveProject(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(40, 75, 180));
    p.drawRect(QRectF(3.5, 4, 24.5, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 5, 15, 8.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(8.5, 19, 15, 8));
}

void Search(QPainter& p) {
    // The handle is drawn first so that the lens, drawn after it, covers the handle's inner end.
    p.setPen(QPen(QColor(35, 35, 35), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 18.5), QPointF(28.5, 28.5));
    p.setPen(QPen(QColor(35, 35, 35), 1.8));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(11.5, 12), 8.5, 8.5);
}

void Statistics(QPainter& p) {
    p.setPen(Outline());
    const std::pair<QRectF, QColor> bars[] = {
        {QRectF(3.5, 15.5, 6.5, 12.5), QColor(220, 55, 55)},
        {QRectF(12.5, 8, 6.5, 20), QColor(55, 135, 220)},
        {QRectF(21.5, 12, 6.5, 16), QColor(55, 175, 85)},
    };
    for (const auto& [bar, colour] : bars) {
        p.setBrush(colour);
        p.drawRect(bar);
    }
}

// The program's icon: three numbered balls on a tile, as a pick-3 drawing comes out.
void Program(QPainter& p) {
    // The gradient runs top to bottom across the tile, from y = 1 to y = 31.
    QLinearGradient tile(0, 1, 0, 31);
    tile.setColorAt(0, QColor(45, 95, 185));
    tile.setColorAt(1, QColor(20, 45, 110));
    p.setPen(QPen(QColor(15, 30, 80), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    const std::tuple<QPointF, QColor, const char*> balls[] = {
        {{16, 10.5}, QColor(250, 145, 30), "3"},
        {{9.5, 21.5}, QColor(55, 175, 85), "1"},
        {{22.5, 21.5}, QColor(220, 55, 55), "7"},
    };
    for (const auto& [centre, colour, digit] : balls) {
        // The shine is centred 2 units up and left of each ball and fades from a colour 50%
        // lighter to the ball's own colour.
        QRadialGradient shine(centre - QPointF(2, 2), 8);
        shine.setColorAt(0, colour.lighter(150));
        shine.setColorAt(1, colour);
        p.setPen(Outline(0.8));
        p.setBrush(shine);
        p.drawEllipse(centre, 6.3, 6.3);
        Sign(p, digit, centre, 8.5, Qt::white);
    }
}

bool Save(const QImage& image, const QString& file) {
    QSaveFile out(file);
    // QSaveFile only replaces the target on commit. Because the steps are joined with &&, a failed
    // open or save skips the commit and leaves any existing file as it was.
    if (out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit()) return true;
    std::cerr << "cannot write " << file.toStdString() << "\n";
    return false;
}

// `draw` on a 32-unit square, `pixels` wide.
QImage Draw(const std::function<void(QPainter&)>& draw, int pixels) {
    // A transparent fill keeps every pixel outside the shapes see-through.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 32-unit square onto the image: 64 pixels gives a factor of 2, and 16
    // pixels gives 0.5.
    painter.scale(pixels / 32.0, pixels / 32.0);
    draw(painter);
    // The painter is ended so that all drawing is finished before the image is returned.
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // A QGuiApplication must exist before fonts and text paths can be used in Sign.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: ardeval_pictures <data/pictures folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::pair<const char*, std::function<void(QPainter&)>> pictures[] = {
        {"assistant", Assistant},
        {"checkwin", CheckWin},
        {"drawings", Drawings},
        {"exit", Exit},
        {"home", Home},
        {"loadproject", LoadProject},
        {"lottery", Lottery},
        {"online", Online},
        {"prediction", Prediction},
        {"print", Print},
        {"saveproject", SaveProject},
        {"search", Search},
        {"statistics", Statistics},
    };
    for (const auto& [name, draw] : pictures) {
        // Scale 1 writes "<name>.png" at 32 pixels, and scale 2 writes "<name>@2x.png" at 64
        // pixels.
        for (const int scale : {1, 2}) {
            const QString file =
                folder + "/" + name + (scale == 1 ? QString() : QString("@2x")) + ".png";
            // The first failed write stops the program with status 1, and files already written
            // stay in place.
            if (!Save(Draw(draw, 32 * scale), file)) return 1;
        }
    }
    // The program icon is redrawn at each size rather than shrunk from one image, so each size is
    // drawn sharp.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        if (!Save(Draw(Program, size), folder + QString("/ardeval-%1.png").arg(size))) return 1;
    }
    return 0;
}
