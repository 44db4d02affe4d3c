#include "SplashPicture.h"

#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

// Resources of a static library are registered by hand, once.
static void register_resources_once() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell_resources);
        return true;
    }();
    (void)registered;
}

namespace tallaroo {

void register_shell_resources() {
    register_resources_once();
}

QPixmap shell_picture(const QString& name) {
    register_shell_resources();
    return QPixmap(QStringLiteral(":/shell/") + name);
}

QPixmap splash_picture() {
    static const QPixmap picture = [] {
        QPixmap loaded = shell_picture(QStringLiteral("splash.png"));
        if (!loaded.isNull()) {
            return loaded;
        }
        // Without the bundled picture, a calm gradient still carries the white captions.
        QPixmap fallback(536, 284);
        QPainter p(&fallback);
        QLinearGradient gradient(0, 0, 0, 284);
        gradient.setColorAt(0, QColor(12, 40, 92));
        gradient.setColorAt(1, QColor(8, 96, 110));
        p.fillRect(fallback.rect(), gradient);
        return fallback;
    }();
    return picture;
}

namespace {
struct SplashCaption {
    QString text;
    QFont font;
    int top;
    int height;
};

// The four white captions, top to bottom: the maker's line, the product's name, the version
// and the maker.
const std::array<SplashCaption, 4>& splash_captions() {
    static const std::array<SplashCaption, 4> captions{{
        {QStringLiteral("Kestrand Software's"), make_font(QStringLiteral("Arial"), 14, true), 48,
         30},
        {QStringLiteral("Tallaroo"), make_font(QStringLiteral("Times New Roman"), 48, true, true),
         82, 80},
        {QStringLiteral("Version 2.0"), make_font(QStringLiteral("Arial"), 12, true), 178, 24},
        {QStringLiteral("Kestrand Software"), make_font(QStringLiteral("Arial"), 12), 206, 24},
    }};
    return captions;
}

// The shadow under the captions keeps white text readable over the bright parts of the map.
constexpr int shadow_blur_radius = 8;
constexpr int shadow_offset = 1;
const QColor shadow_colour(0, 0, 0, 220);

QLabel* caption(QWidget* parent, const char* name, const SplashCaption& text) {
    auto* label = new_label(text.text, parent);
    label->setObjectName(QString::fromLatin1(name));
    set_design_font(label, text.font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->adjustSize();
    // Only as wide as its text, so that a click beside it lands on the picture; the width in
    // designed units keeps the label centred when zoomed.
    const double f = scale_of(parent);
    const int width = static_cast<int>(std::ceil(label->width() / f));
    place(label, (splash_size.width() - width) / 2, text.top, width, text.height);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(shadow_blur_radius * f);
    shadow->setOffset(shadow_offset * f, shadow_offset * f);
    shadow->setColor(shadow_colour);
    label->setGraphicsEffect(shadow);
    return label;
}

// One pass of a running-sum box filter of the given radius from one 8-bit alpha image into
// another of the same size, along the rows or down the columns; beyond the edges is clear.
// Both ways walk the rows in memory order.
void box_blur_pass(const QImage& from, QImage& to, int radius, bool down) {
    const int width = from.width();
    const int height = from.height();
    const int window = 2 * radius + 1;
    if (!down) {
        for (int y = 0; y < height; ++y) {
            const uchar* in = from.constScanLine(y);
            uchar* out = to.scanLine(y);
            int sum = 0;
            for (int x = 0; x < std::min(radius, width); ++x) {
                sum += in[x];
            }
            for (int x = 0; x < width; ++x) {
                if (x + radius < width) {
                    sum += in[x + radius];
                }
                if (x - radius - 1 >= 0) {
                    sum -= in[x - radius - 1];
                }
                out[x] = static_cast<uchar>(sum / window);
            }
        }
        return;
    }
    std::vector<int> sums(static_cast<std::size_t>(width), 0);
    auto add_row = [&](int y, int sign) {
        const uchar* in = from.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            sums[static_cast<std::size_t>(x)] += sign * in[x];
        }
    };
    for (int y = 0; y < std::min(radius, height); ++y) {
        add_row(y, 1);
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            add_row(y + radius, 1);
        }
        if (y - radius - 1 >= 0) {
            add_row(y - radius - 1, -1);
        }
        uchar* out = to.scanLine(y);
        for (int x = 0; x < width; ++x) {
            out[x] = static_cast<uchar>(sums[static_cast<std::size_t>(x)] / window);
        }
    }
}

// Three box passes each way, each a quarter of the radius, come close to the soft shadow a
// drop-shadow effect of that radius gives (as the About screen's labels have), at the same
// cost for any radius.
QImage blurred_alpha(const QImage& alpha, double radius) {
    const int box = std::max(1, static_cast<int>(std::lround(radius / 4.0)));
    QImage a = alpha;
    QImage b(alpha.size(), QImage::Format_Alpha8);
    for (int pass = 0; pass < 3; ++pass) {
        box_blur_pass(a, b, box, false);
        box_blur_pass(b, a, box, true);
    }
    return a;
}

} // namespace

QImage read_splash_image(double ratio, QSize device) {
    const std::string designed = ":/shell/splash.png";
    QImage image;
    for (int n : picture_versions(ratio)) {
        if (image.load(QString::fromStdString(picture_at_n_name(designed, n)))) {
            break;
        }
    }
    if (image.isNull()) {
        image.load(QString::fromStdString(designed));
    }
    if (!image.isNull() && image.size() != device) {
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QPixmap draw_splash_face(const QWidget* window, const QImage& picture) {
    const double f = scale_of(window);
    const double ratio = window->devicePixelRatioF();
    const QSize logical = window->size();
    QImage text(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    text.setDevicePixelRatio(ratio);
    text.fill(Qt::transparent);
    QRect drawn;
    {
        QPainter p(&text);
        p.setPen(Qt::white);
        for (const SplashCaption& caption : splash_captions()) {
            p.setFont(scaled(caption.font, f));
            QRect bounds;
            p.drawText(scaled(QRect(0, caption.top, splash_size.width(), caption.height), f),
                       Qt::AlignCenter, caption.text, &bounds);
            drawn |= bounds;
        }
    }
    // Only the part around the text is blurred: the rest of the shadow is clear.
    const double blur = shadow_blur_radius * f * ratio;
    const int margin = static_cast<int>(std::ceil(blur)) + 1;
    const QRect area = QRect(drawn.topLeft() * ratio, drawn.size() * ratio)
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(text.rect());
    QImage around = text.copy(area).convertToFormat(QImage::Format_Alpha8);
    around.setDevicePixelRatio(1);
    const QImage shadow = blurred_alpha(around, blur);
    QImage tinted(area.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(shadow_colour);
    {
        QPainter p(&tinted);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, shadow);
    }
    tinted.setDevicePixelRatio(ratio);
    QPixmap face(logical * ratio);
    face.setDevicePixelRatio(ratio);
    QPainter p(&face);
    if (picture.isNull()) {
        p.drawPixmap(QRect(QPoint(), logical), splash_picture_for(window));
    } else {
        p.drawImage(QRect(QPoint(), logical), picture);
    }
    p.drawImage(QPointF(area.topLeft()) / ratio + QPointF(shadow_offset * f, shadow_offset * f),
                tinted);
    p.drawImage(0, 0, text);
    return face;
}

SplashCaptions add_splash_captions(QWidget* parent, const char* maker_name,
                                   const char* product_name, const char* version_name,
                                   const char* company_name) {
    const auto& texts = splash_captions();
    SplashCaptions captions;
    captions.maker = caption(parent, maker_name, texts[0]);
    captions.product = caption(parent, product_name, texts[1]);
    captions.version = caption(parent, version_name, texts[2]);
    captions.company = caption(parent, company_name, texts[3]);
    return captions;
}

QString splash_captions_text() {
    QStringList lines;
    for (const SplashCaption& caption : splash_captions()) {
        lines << caption.text;
    }
    return lines.join(QStringLiteral(", "));
}

QPixmap splash_picture_for(const QWidget* window) {
    if (is_designed_size(window)) {
        return splash_picture();
    }
    // Drawn once for each factor and screen ratio a window asks for.
    static std::map<std::pair<long, long>, QPixmap> drawn;
    const double ratio = picture_ratio(window);
    const std::pair<long, long> key(std::lround(scale_of(window) * 1000),
                                    std::lround(window->devicePixelRatioF() * 1000));
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        const QPixmap best = best_picture(":/shell/splash.png", ratio);
        found = drawn
                    .emplace(key, picture_for_size(best.isNull() ? splash_picture() : best,
                                                   splash_size, window))
                    .first;
    }
    return found->second;
}

} // namespace tallaroo
