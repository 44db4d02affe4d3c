/*
 * Supplies the small pieces the screens share: plain-text labels, pointers, fonts, window
 * placement and pictures decoded from memory. The pointers are built on first use and then kept,
 * and since they need pixmaps that first use must come after the application object exists.
 * Clickability has no flag of its own: it is stored as the widget's cursor and read back from it.
 * A picture asked for by file name meets the same size limit at the read and at the decode, and a
 * failure at either comes out as a null picture.
 */
#include "Widgets.h"

#include "FocusFrameStyle.h"
#include "WindowScale.h"
#include "platform/ContentFiles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Resources of a static library are registered by hand, once.
static void register_ui_resources() {
    // The static's initialiser runs a single time however often this is called. Q_INIT_RESOURCE
    // cannot be used inside a namespace, which is why the function stands ahead of the namespace.
    static const bool registered = [] {
        Q_INIT_RESOURCE(ui_resources);
        return true;
    }();
    (void)registered;
}

namespace tallaroo {

QLabel* new_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    show_as_plain_text(label);
    return label;
}

QLabel* new_label(QWidget* parent) {
    return new_label(QString(), parent);
}

void show_as_plain_text(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
}

namespace {
QCursor make_hand_cursor() {
    register_ui_resources();
    // A pointing hand, index finger up; the hot spot is the fingertip.
    const QPixmap drawn(QStringLiteral(":/ui/hand.png"));
    // Drawn by hand when the resource gives no picture. The cursor is a bitmap one either way, and
    // shows_hand depends on that.
    if (!drawn.isNull()) {
        return QCursor(drawn, 12, 1);
    }
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(10, 1, 6, 18), 3, 3);      // index finger
    hand.addRoundedRect(QRectF(15, 10, 5, 10), 2.5, 2.5); // middle finger
    hand.addRoundedRect(QRectF(19, 11, 5, 9), 2.5, 2.5);  // ring finger
    hand.addRoundedRect(QRectF(23, 12, 4, 8), 2, 2);      // little finger
    hand.addRoundedRect(QRectF(10, 14, 17, 14), 5, 5);    // palm
    QPainterPath thumb;
    thumb.moveTo(11, 22);
    thumb.cubicTo(8, 19, 4, 15, 3, 17);
    thumb.cubicTo(2, 19, 6, 24, 10, 27);
    hand = hand.united(thumb);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(Qt::white);
    // The rounded shapes overlap; simplified merges them, so the pen follows the outer edge and
    // draws no lines across the palm.
    p.drawPath(hand.simplified());
    p.end();
    // The index finger spans x 10 to 16 and starts at y 1, so its tip is at 13, 1.
    return QCursor(QPixmap::fromImage(image), 13, 1);
}
} // namespace

const QCursor& hand_cursor() {
    static const QCursor cursor = make_hand_cursor();
    return cursor;
}

const QCursor& no_drop_cursor() {
    static const QCursor cursor(Qt::ForbiddenCursor);
    return cursor;
}

void set_clickable(QWidget* widget, bool clickable) {
    widget->setCursor(clickable ? hand_cursor() : no_drop_cursor());
}

bool shows_hand(const QWidget* widget) {
    // A widget without a cursor of its own reports its parent's; the attribute test keeps it from
    // passing as clickable inside a clickable parent.
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::BitmapCursor;
}

QFont make_font(const QString& face, double points, bool bold, bool italic) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont default_interface_font() {
    return make_font(QStringLiteral("Arial"), 7.5);
}

void apply_interface_fonts() {
    // The style first: setting one resets the fonts of the classes below.
    install_focus_frame_style();
    QApplication::setFont(default_interface_font());
    const QFont larger = make_font(QStringLiteral("Arial"), 9);
    QApplication::setFont(larger, "QMenuBar");
    QApplication::setFont(larger, "QMenu");
    QApplication::setFont(larger, "QMessageBox");
}

void centre_on_screen(QWidget* window) {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    if (window->isFullScreen() || (window->windowState() & Qt::WindowFullScreen)) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // At 96 dpi a pixel is 15 twips, so the lift of 200 twips is about 13.3 pixels, and 20 at
    // factor 1.5.
    const double twips_per_pixel = 1440.0 / screen->logicalDotsPerInchY();
    const double left = (area.width() - size.width()) / 2.0;
    const double top =
        (area.height() - size.height()) / 2.0 - 200.0 / twips_per_pixel * scale_of(window);
    QPoint at(area.left() + static_cast<int>(left), area.top() + static_cast<int>(top));
    // A large window lifted by its 200 twips could reach under a panel: it stays in the work
    // area where it fits.
    const QRect work = screen->availableGeometry();
    if (size.height() <= work.height()) {
        // QRect::bottom() is one less than top plus height, hence the + 1. The height test above
        // keeps the upper bound from falling below the lower, for which std::clamp is undefined.
        at.setY(std::clamp(at.y(), work.top(), work.bottom() + 1 - size.height()));
    }
    if (size.width() <= work.width()) {
        at.setX(std::clamp(at.x(), work.left(), work.right() + 1 - size.width()));
    }
    window->move(at);
}

double display_width_twips(const QScreen* screen) {
    if (screen == nullptr) {
        return 0;
    }
    return screen->geometry().width() * 1440.0 / screen->logicalDotsPerInchX();
}

int text_width_device_pixels(const QFont& font, const QString& text, const QWidget* widget) {
    const QFontMetricsF metrics(font);
    const double ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    // Rounded up, so a text 69.2 device pixels wide counts as 70.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text) * ratio));
}

QImage decode_picture(std::string_view bytes) {
    QImage image;
    if (!bytes.empty() && bytes.size() <= picture_size_limit) {
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size()));
    }
    return image;
}

QPixmap load_picture(const std::string& file_name) {
    const FileBytes file = read_content_file(file_name, picture_size_limit);
    if (!file.ok()) {
        return {};
    }
    return QPixmap::fromImage(decode_picture(file.bytes()));
}

} // namespace tallaroo
