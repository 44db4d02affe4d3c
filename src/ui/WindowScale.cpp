/*
 * Keeps windows and their widgets at a factor, with the designed values as the source of the
 * sizes. A designed place, font, style or fixed size is stored on its widget as a dynamic
 * property, and a rescale works from that property, so rounding does not add up over several
 * zooms. A WindowScaler hangs on each window set up here; its keys change the saved choice,
 * set_display_choice hands that to the scaled top-level windows, and apply stores factor and
 * origin, runs rescale_window and then sizes the window. Widgets that draw themselves learn of it
 * through scale_changed_event.
 */
#include "WindowScale.h"

#include "Widgets.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace tallaroo {

namespace {

// Read by name by the message boxes too, which show over a window at its size.
const char* const factor_property = "tallaroo_scale";
// Where the designed content's top left corner lies in the window, in real pixels; it is 0, 0
// outside full screen.
const char* const origin_property = "tallaroo_content_origin";
// In design pixels, relative to the parent. A widget without it keeps its geometry when the window
// is rescaled.
const char* const rect_property = "tallaroo_design_rect";
const char* const font_property = "tallaroo_design_font";
const char* const style_property = "tallaroo_design_style";
// Marks a label whose stored rectangle counts only for its top left corner; its size comes from
// its text.
const char* const fit_property = "tallaroo_fit_to_text";
const char* const fixed_size_property = "tallaroo_design_fixed_size";
// scaler_of finds the scaler by this object name, so no other direct child of a window may carry
// it.
const char* const scaler_name = "tallaroo_window_scaler";
const char* const design_size_property = "tallaroo_design_size";

constexpr const char* zoom_key = "display/zoom";
constexpr const char* full_screen_key = "display/full_screen";

// The colour around the designed window in full screen: dark and unsaturated, so that the
// board stays what the eye goes to.
const QColor quiet_colour(38, 42, 48);

// Not owned, so it must outlive its use here. While it is null the choices go to run_settings and
// last only as long as the program runs.
Settings* display_settings = nullptr;
MemorySettings run_settings;

Settings& settings() {
    return display_settings != nullptr ? *display_settings : run_settings;
}

bool is_one(double factor) {
    // Factors come out of divisions and differences, so an exact comparison with 1 could miss.
    return std::abs(factor - 1.0) < 1e-9;
}

// Frames seen so far; until one is seen, a title bar and borders as most desktops draw them.
FrameMargins known_frame{4, 30, 4, 4};

FrameMargins frame_of(const QWidget* window) {
    if (!window->isVisible()) {
        return known_frame;
    }
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    // Equal rectangles mean that no frame has been reported yet, so the assumed one still stands.
    if (inner == outer) {
        return known_frame;
    }
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

PixelRect to_pixels(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

const QScreen* screen_of(const QWidget* window) {
    return window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

// The window's factor, its keys and, in full screen, its quiet margins.
class WindowScaler : public QObject {
public:
    // The scaler is a child of its window and is destroyed with it. A Fixed window is scaled too
    // but gets no keys, and only a Main window gets the full screen key.
    WindowScaler(QWidget* window, QSize design, WindowRole role, bool laid_out)
        : QObject(window), window_(window), design_(design), role_(role), laid_out_(laid_out) {
        setObjectName(QString::fromLatin1(scaler_name));
        window->installEventFilter(this);
        if (role_ == WindowRole::Fixed) {
            return;
        }
        add_zoom_keys(
            window_, [this] { zoom_in_key(); }, [this] { zoom_out_key(); },
            [this] { zoom_reset_key(); });
        if (role_ == WindowRole::Main) {
            add_full_screen_key(window_, [this] { full_screen_key(); });
        }
    }

    bool full_screen_wanted(const DisplayChoice& choice) const {
        return role_ == WindowRole::Main && choice.full_screen;
    }

    // The area the window may take and the frame around it.
    ScaleRequest request(const DisplayChoice& choice) const {
        const QScreen* screen = screen_of(window_);
        ScaleRequest r;
        r.design = {design_.width(), design_.height()};
        // Without a choice window_factor takes the comfortable factor, so a Fixed window ignores
        // the player's zoom.
        r.chosen = role_ == WindowRole::Fixed ? std::nullopt : choice.zoom;
        r.full_screen = full_screen_wanted(choice);
        if (screen == nullptr) {
            // With no screen to measure, the area is the design itself without a frame; the fit is
            // then 1 and the window cannot grow past its designed size.
            r.available = {0, 0, design_.width(), design_.height()};
            return r;
        }
        if (r.full_screen) {
            // Once the window is in full screen its real size counts, which the window manager may
            // have made different from the screen's; until then the screen's size is the best
            // guess.
            const QSize shown =
                window_->isVisible() && window_->isFullScreen() ? window_->size() : screen->size();
            r.available = {0, 0, shown.width(), shown.height()};
        } else {
            r.available = to_pixels(screen->availableGeometry());
            // A splash screen carries the Window flag too, so it has to be ruled out by its type.
            const bool framed = !(window_->windowFlags() & Qt::FramelessWindowHint) &&
                                (window_->windowFlags() & Qt::Window) == Qt::Window &&
                                (window_->windowType() != Qt::SplashScreen);
            r.frame = framed ? frame_of(window_) : FrameMargins{};
        }
        return r;
    }

    // Brings the window to a choice: works out factor and origin, stores them, rescales the
    // contents, then sizes the window. It can be called again with the same choice; the contents
    // are then left alone.
    void apply(const DisplayChoice& choice) {
        const ScaleRequest r = request(choice);
        const double factor = window_factor(r);
        // At 1.25 the 780 x 534 board becomes 975 x 668, the height rounded up from 667.5.
        const QSize content(scaled(design_.width(), factor), scaled(design_.height(), factor));
        QPoint origin;
        if (r.full_screen) {
            // On a 1920 x 1080 screen the 780 x 534 board fits at 2.02 and becomes 1576 x 1079,
            // which puts the origin at 172, 0.
            origin = QPoint((r.available.width - content.width()) / 2,
                            (r.available.height - content.height()) / 2);
        }
        // Compared before the properties below are overwritten, since scale_of and content_origin
        // read them. Adding 1 to the difference lets is_one test it with its usual tolerance.
        const bool changed = !is_one(factor - scale_of(window_) + 1.0) ||
                             origin != content_origin(window_) || r.full_screen != full_screen_;
        window_->setProperty(design_size_property, design_);
        full_screen_ = r.full_screen;
        // Factor and origin must be stored before rescale_window runs, because it and the
        // functions it calls read them from the window.
        window_->setProperty(factor_property, factor);
        window_->setProperty(origin_property, origin);
        // The first call rescales even when nothing differs from the defaults, so that the widgets
        // are told at least once.
        if (changed || !applied_) {
            applied_ = true;
            rescale_window(window_);
        }
        // After the rescale, so that a layout measures controls that already have their new fonts
        // and sizes.
        fit_window(content, origin);
    }

    // Sizes the window itself. Full screen lifts the size limits and centres the content by the
    // layout's margins; otherwise the window is fixed at the content's size, by its layout if it
    // is laid out and directly if not.
    void fit_window(QSize content, QPoint origin) {
        QLayout* layout = laid_out_ ? window_->layout() : nullptr;
        if (full_screen_) {
            if (layout != nullptr) {
                // Under SetFixedSize the layout would hold the window at its size hint and keep it
                // from filling the screen.
                layout->setSizeConstraint(QLayout::SetNoConstraint);
            }
            window_->setMinimumSize(0, 0);
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (layout != nullptr) {
                const QSize room = window_->isVisible() && window_->isFullScreen()
                                       ? window_->size()
                                       : screen_of(window_)->size();
                // The right and bottom margins take what is left over, so an odd pixel goes there:
                // a content 1079 high in 1080 has 0 above and 1 below.
                layout->setContentsMargins(origin.x(), origin.y(),
                                           room.width() - origin.x() - content.width(),
                                           room.height() - origin.y() - content.height());
            }
            if (window_->isVisible() && !window_->isFullScreen()) {
                window_->showFullScreen();
            } else if (!window_->isVisible()) {
                // A hidden window is only marked; calling showFullScreen here would make it appear
                // before its screen shows it.
                window_->setWindowState(window_->windowState() | Qt::WindowFullScreen);
            }
            window_->update();
            return;
        }
        // Read before the state is changed below, as the centring and the later frame check depend
        // on it.
        const bool was_full =
            window_->isFullScreen() || (window_->windowState() & Qt::WindowFullScreen) != 0;
        if (layout != nullptr) {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            window_->setFixedSize(content);
        }
        if (was_full) {
            if (window_->isVisible()) {
                window_->showNormal();
            } else {
                window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
            }
        }
        if (layout != nullptr) {
            // Makes the layout settle the window's size now rather than at the next event, so that
            // the centring below uses the new size.
            layout->activate();
        }
        // Otherwise the window stays where it is, so a zoom made in one window does not move the
        // others.
        if (was_full || moved_by_zoom_) {
            centre_on_screen(window_);
        }
        if (was_full) {
            // Back from full screen the frame comes back a moment later, and with it the
            // window's true size on the screen.
            QTimer::singleShot(300, this, [this] { check_frame(true); });
        }
        window_->update();
    }

    void change_zoom(std::optional<double> zoom) {
        DisplayChoice choice = display_choice();
        choice.zoom = zoom;
        // Set ahead of the call, which applies the choice to this window and then clears the flag
        // again.
        moved_by_zoom_ = true;
        set_display_choice(choice);
    }

    void zoom_in_key() {
        // The fit belongs to the present mode: the whole screen in full screen, the work area less
        // the frame otherwise.
        const double fit = largest_fitting_factor(request(display_choice()).design,
                                                  request(display_choice()).frame,
                                                  request(display_choice()).available);
        // Steps from the factor on show, not from the saved zoom, so zooming also works from
        // "auto" and from a zoom that was cut down to fit.
        change_zoom(zoom_in(scale_of(window_), fit));
    }
    void zoom_out_key() { change_zoom(zoom_out(scale_of(window_))); }
    // No value is saved as "auto", which brings back the comfortable factor.
    void zoom_reset_key() { change_zoom(std::nullopt); }
    void full_screen_key() {
        DisplayChoice choice = display_choice();
        choice.full_screen = !choice.full_screen;
        moved_by_zoom_ = true;
        set_display_choice(choice);
    }

    bool allows_full_screen() const { return role_ == WindowRole::Main; }
    void set_moved_by_zoom(bool moved) { moved_by_zoom_ = moved; }

protected:
    // Follows the window's own events without using them up: the result is false in each case, so
    // the window still handles them itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Resize:
            // The window manager gives full screen its own size; the content follows it.
            if (full_screen_ && window_->isFullScreen() && !applying_) {
                // apply can resize the window, which would bring another Resize here; the flag
                // ends that loop.
                applying_ = true;
                apply(display_choice());
                applying_ = false;
            }
            break;
        case QEvent::Show:
            // Once the window manager has framed the window, its frame is known: a frame
            // larger than the one assumed may ask for a smaller factor.
            QTimer::singleShot(300, this, [this] { check_frame(); });
            break;
        case QEvent::Paint:
            if (full_screen_) {
                // The filter runs ahead of the window's own paint handler, so the margins are
                // filled before the window draws.
                paint_margins(static_cast<QPaintEvent*>(event));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Learns the real frame once the window has one, and fits the window again if the frame
    // carries it over the edge of the work area. It runs from a timer, so the window may have been
    // hidden or gone to full screen since.
    void check_frame(bool recentre = false) {
        if (full_screen_ || !window_->isVisible()) {
            return;
        }
        if (recentre) {
            centre_on_screen(window_);
        }
        const QRect inner = window_->geometry();
        const QRect outer = window_->frameGeometry();
        if (inner == outer) {
            return;
        }
        // Shared by the windows: one opened later is measured with this frame before it has its
        // own.
        known_frame = frame_of(window_);
        const QScreen* screen = screen_of(window_);
        if (screen == nullptr) {
            return;
        }
        const QRect area = screen->availableGeometry();
        if (area.contains(outer)) {
            return;
        }
        const double before = scale_of(window_);
        // request now sees the true frame, so the factor may come out smaller than on the first
        // pass.
        apply(display_choice());
        // Centred again if the size changed or if the window still reaches outside the area; a
        // window that fits is left where it is.
        if (scale_of(window_) != before || !area.contains(window_->frameGeometry())) {
            centre_on_screen(window_);
        }
    }

    void paint_margins(QPaintEvent* event) {
        QPainter painter(window_);
        QRegion margins(window_->rect());
        // The content is cut out of the clip, so the fill below cannot paint over the board.
        margins -= content_rect(window_);
        painter.setClipRegion(margins & event->region());
        painter.fillRect(window_->rect(), quiet_colour);
    }

    // Also this object's parent, which is why a plain pointer is enough.
    QWidget* window_;
    QSize design_;
    WindowRole role_;
    // When true, the window's layout sets its size and fit_window works through the layout's
    // constraint and margins.
    bool laid_out_;
    // The mode last applied. It may run ahead of what the window manager has done, so some tests
    // ask isFullScreen as well.
    bool full_screen_ = false;
    bool applied_ = false;
    // True only while a choice made by this window's keys is being applied; fit_window then
    // centres the window.
    bool moved_by_zoom_ = false;
    bool applying_ = false;
};

namespace {

WindowScaler* scaler_of(const QWidget* window) {
    // Null for a window that was not set up for scaling; set_display_choice passes over those.
    return window->findChild<WindowScaler*>(QString::fromLatin1(scaler_name),
                                            Qt::FindDirectChildrenOnly);
}

void init_scale(QWidget* window, QSize design, WindowRole role, bool laid_out) {
    auto* scaler = new WindowScaler(window, design, role, laid_out);
    // Applied at once, so a place, font or style given to a child afterwards finds the factor
    // already stored.
    scaler->apply(display_choice());
}

} // namespace

void set_display_settings(Settings* settings_in) {
    // Windows already open are not touched; they read the new settings the next time a choice is
    // applied.
    display_settings = settings_in;
}

DisplayChoice display_choice() {
    DisplayChoice choice;
    if (const auto zoom = settings().value(zoom_key)) {
        // A text that does not read as a factor in range gives no value, which is the same as
        // "auto".
        choice.zoom = parse_zoom_setting(*zoom);
    }
    // Only the exact text "true" counts, so a missing value means a window.
    choice.full_screen = settings().value(full_screen_key) == "true";
    return choice;
}

void set_display_choice(const DisplayChoice& choice) {
    // Unchanged values are not written again, but the windows are gone through in either case.
    if (choice != display_choice()) {
        settings().set_value(zoom_key, zoom_setting_text(choice.zoom));
        settings().set_value(full_screen_key, choice.full_screen ? "true" : "false");
    }
    // The list holds hidden windows too, so they have the right size when they are next shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (WindowScaler* scaler = scaler_of(window)) {
            scaler->apply(choice);
            scaler->set_moved_by_zoom(false);
        }
    }
}

void init_window_scale(QWidget* window, QSize design, WindowRole role) {
    init_scale(window, design, role, false);
}

void init_laid_out_window_scale(QWidget* window, QSize design, WindowRole role) {
    init_scale(window, design, role, true);
}

// The factor is kept on the window alone, so a widget must already have its parent for this to
// find it. A null widget or a window without a factor counts as 1.
double scale_of(const QWidget* widget) {
    if (widget == nullptr) {
        return 1.0;
    }
    const QVariant factor = widget->window()->property(factor_property);
    return factor.isValid() ? factor.toDouble() : 1.0;
}

QPoint content_origin(const QWidget* window) {
    const QVariant origin = window->window()->property(origin_property);
    return origin.isValid() ? origin.toPoint() : QPoint();
}

QRect content_rect(const QWidget* window) {
    const QVariant design = window->property(design_size_property);
    if (!design.isValid()) {
        // A window that was not set up for scaling is all content.
        return window->rect();
    }
    const double f = scale_of(window);
    const QSize size = design.toSize();
    return QRect(content_origin(window), QSize(scaled(size.width(), f), scaled(size.height(), f)));
}

QRect window_rect(const QWidget* window, const QRect& design) {
    // Scaled first and shifted second: the origin is already in real pixels and must not be
    // multiplied.
    return scaled(design, scale_of(window)).translated(content_origin(window));
}

int scaled(double design, double factor) {
    // Halves are rounded away from zero: 7.5 becomes 8.
    return static_cast<int>(std::lround(design * factor));
}

// Scales the edges instead of the size, so that rectangles that touch in the design still touch.
// Two strips 5 wide side by side at 1.5 have edges at 0, 8 and 15, so widths of 8 and 7; scaling
// the widths alone would give 8 and 8, an overlap of one pixel.
QRect scaled(const QRect& design, double factor) {
    if (is_one(factor)) {
        return design;
    }
    const int left = scaled(design.left(), factor);
    const int top = scaled(design.top(), factor);
    // Taken from left plus width because QRect::right() is one less than that.
    const int right = scaled(design.left() + design.width(), factor);
    const int bottom = scaled(design.top() + design.height(), factor);
    return QRect(left, top, right - left, bottom - top);
}

// There is no shortcut at factor 1, since the fractions still have to be rounded. A size that
// would come out negative becomes 0.
QRect scaled(const QRectF& design, double factor) {
    const int left = scaled(design.left() * factor, 1.0);
    const int top = scaled(design.top() * factor, 1.0);
    const int right = scaled((design.left() + design.width()) * factor, 1.0);
    const int bottom = scaled((design.top() + design.height()) * factor, 1.0);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QFont scaled(const QFont& design, double factor) {
    if (is_one(factor)) {
        return design;
    }
    QFont font = design;
    // A font has its size either in points or in pixels, and the other one reads as -1, so the one
    // in use is scaled.
    if (design.pointSizeF() > 0) {
        font.setPointSizeF(design.pointSizeF() * factor);
    } else if (design.pixelSize() > 0) {
        font.setPixelSize(std::max(1, scaled(design.pixelSize(), factor)));
    }
    return font;
}

QString scaled_style(const QString& style, double factor) {
    if (is_one(factor)) {
        return style;
    }
    // Matches only numbers directly followed by px; colours, percentages and sizes in points pass
    // through unchanged.
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString out;
    qsizetype from = 0;
    auto it = length.globalMatch(style);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += style.mid(from, m.capturedStart() - from);
        const double value = m.captured(1).toDouble();
        // At 1.5, "3px 0px" becomes "5px 0px". A length above zero keeps at least 1 pixel, so thin
        // borders do not vanish, while 0 stays 0.
        out += QString::number(std::max(value > 0 ? 1 : 0, scaled(value, factor))) +
               QStringLiteral("px");
        from = m.capturedEnd();
    }
    // The rest after the last length, or the whole style when it holds none.
    out += style.mid(from);
    return out;
}

namespace {

// Only direct children of a window are shifted by the content origin; deeper ones move with their
// parents, and shifting them too would count the origin twice.
bool is_content_child(const QWidget* widget) {
    return widget->parentWidget() != nullptr && widget->parentWidget()->isWindow() &&
           !widget->isWindow();
}

void apply_place(QWidget* widget, const QRect& design) {
    QRect target = scaled(design, scale_of(widget));
    if (is_content_child(widget)) {
        target.translate(content_origin(widget->parentWidget()));
    }
    if (widget->geometry() != target) {
        widget->setGeometry(target);
    }
}

// Sizes the label to its text in the font it has now, so the font and the style must be set first.
void apply_fit(QLabel* label) {
    label->adjustSize();
    const QRect design = label->property(rect_property).toRect();
    // The empty rectangle serves only to scale the corner; its size is not used.
    QPoint at = scaled(QRect(design.topLeft(), QSize(0, 0)), scale_of(label)).topLeft();
    if (is_content_child(label)) {
        at += content_origin(label->parentWidget());
    }
    label->move(at);
}

} // namespace

void place(QWidget* widget, const QRect& design) {
    // Stored in design pixels, so the next rescale starts from the exact place and not from the
    // rounded one.
    widget->setProperty(rect_property, design);
    apply_place(widget, design);
}

void place(QWidget* widget, int left, int top, int width, int height) {
    place(widget, QRect(left, top, width, height));
}

void move_to(QWidget* widget, QPoint design) {
    place(widget, QRect(design, design_geometry(widget).size()));
}

QRect design_geometry(const QWidget* widget) {
    const QVariant design = widget->property(rect_property);
    if (design.isValid()) {
        return design.toRect();
    }
    // With no stored place it is worked back from the screen: the origin is taken off, then the
    // rest divided by the factor. A left edge at 150 at factor 1.5 gives 100; the result is
    // rounded to whole pixels.
    const double f = scale_of(widget);
    QRect shown = widget->geometry();
    if (is_content_child(widget)) {
        shown.translate(-content_origin(widget->parentWidget()));
    }
    if (is_one(f)) {
        return shown;
    }
    return scaled(QRectF(shown), 1.0 / f);
}

void set_design_font(QWidget* widget, const QFont& design) {
    // Kept unscaled: a rescale starting from widget->font() would multiply a font that is already
    // scaled.
    widget->setProperty(font_property, design);
    widget->setFont(scaled(design, scale_of(widget)));
}

void set_design_style(QWidget* widget, const QString& style) {
    widget->setProperty(style_property, style);
    widget->setStyleSheet(scaled_style(style, scale_of(widget)));
}

void fit_to_text(QLabel* label) {
    // Only the corner is kept, taken from where the label stands now; apply_fit finds the size
    // from the text.
    label->setProperty(rect_property, QRect(design_geometry(label).topLeft(), QSize()));
    label->setProperty(fit_property, true);
    apply_fit(label);
}

void set_design_fixed_size(QWidget* widget, QSize design) {
    widget->setProperty(fixed_size_property, design);
    const double f = scale_of(widget);
    widget->setFixedSize(scaled(design.width(), f), scaled(design.height(), f));
}

// The number is registered on the first call and stays the same for the run. It is not a constant,
// so a receiver has to compare with it and cannot use it as a case label.
QEvent::Type scale_changed_event() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Brings the window's contents to the stored factor in passes whose order matters: fonts, styles
// and fixed sizes first, then places, then the notice to what draws itself.
void rescale_window(QWidget* window) {
    const double f = scale_of(window);
    // The window's own font first, which every control without a font of its own takes;
    // at factor 1 the window keeps the font it inherits.
    if (!is_one(f) || window->property(font_property).isValid()) {
        // The font is stored as the window's designed font on the first scaled pass, so a later
        // return to factor 1 can restore it.
        const QFont base = window->property(font_property).isValid()
                               ? window->property(font_property).value<QFont>()
                               : QApplication::font(window);
        set_design_font(window, base);
    }
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* widget : all) {
        if (widget->isWindow() && !qobject_cast<QMenu*>(widget)) {
            continue;
        }
        const QVariant font = widget->property(font_property);
        if (font.isValid()) {
            widget->setFont(scaled(font.value<QFont>(), f));
        } else if (!is_one(f) && (qobject_cast<QMenuBar*>(widget) != nullptr ||
                                  qobject_cast<QMenu*>(widget) != nullptr)) {
            // Menus take the application's menu font rather than the window's.
            set_design_font(widget, QApplication::font(widget));
        }
        const QVariant style = widget->property(style_property);
        if (style.isValid()) {
            widget->setStyleSheet(scaled_style(style.toString(), f));
        }
        const QVariant fixed = widget->property(fixed_size_property);
        if (fixed.isValid()) {
            const QSize design = fixed.toSize();
            widget->setFixedSize(scaled(design.width(), f), scaled(design.height(), f));
        }
    }
    // A pass of its own, since fitted labels measure their text and need the fonts and styles set
    // above.
    for (QWidget* widget : all) {
        const QVariant rect = widget->property(rect_property);
        if (!rect.isValid()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget);
            label != nullptr && widget->property(fit_property).toBool()) {
            apply_fit(label);
        } else {
            apply_place(widget, rect.toRect());
        }
    }
    // What draws itself (shapes, pictures, margins) is told, the window last.
    for (QWidget* widget : all) {
        if (!widget->isWindow()) {
            QEvent changed(scale_changed_event());
            // sendEvent delivers before it returns, so the event can live on the stack.
            QCoreApplication::sendEvent(widget, &changed);
        }
    }
    QEvent changed(scale_changed_event());
    QCoreApplication::sendEvent(window, &changed);
    window->update();
}

bool is_designed_size(const QWidget* widget) {
    return is_one(picture_ratio(widget));
}

// Device pixels for each design pixel: factor 1.5 on a screen of ratio 2 gives 3.
double picture_ratio(const QWidget* widget) {
    const double screen_ratio = widget != nullptr ? widget->devicePixelRatioF() : 1.0;
    return scale_of(widget) * screen_ratio;
}

std::string picture_at_n_name(const std::string& file_name, int n) {
    std::string suffix(1, '@');
    suffix += std::to_string(n);
    suffix += 'x';
    const std::size_t slash = file_name.find_last_of('/');
    const std::size_t dot = file_name.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/ohio" has no extension and becomes
    // "v1.2/ohio@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return file_name + suffix;
    }
    return file_name.substr(0, dot) + suffix + file_name.substr(dot);
}

namespace {

std::string as_png(const std::string& file_name) {
    const std::size_t dot = file_name.find_last_of('.');
    const std::size_t slash = file_name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return file_name + ".png";
    }
    return file_name.substr(0, dot) + ".png";
}

QPixmap load_one(const std::string& file_name) {
    // A leading colon marks a Qt resource, which is built into the program and is not read as a
    // content file.
    if (!file_name.empty() && file_name.front() == ':') {
        return QPixmap(QString::fromStdString(file_name));
    }
    return load_picture(file_name);
}

} // namespace

void add_zoom_keys(QWidget* window, const std::function<void()>& zoom_in,
                   const std::function<void()>& zoom_out, const std::function<void()>& reset) {
    const auto add = [window](std::initializer_list<QKeySequence> keys,
                              const std::function<void()>& act) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, window);
            shortcut->setContext(Qt::WindowShortcut);
            // connect keeps its own copy of the function, so callers may pass a temporary. With
            // the window as context the connection ends when the window does.
            QObject::connect(shortcut, &QShortcut::activated, window, act);
        }
    };
    // Plus shares a key with the equals sign on many keyboards, so it is taken with and without
    // Shift.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)},
        zoom_in);
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)},
        zoom_out);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, reset);
}

void add_full_screen_key(QWidget* window, const std::function<void()>& toggle) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F11), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, toggle);
}

double opening_factor(const QWidget* window) {
    const QScreen* screen = screen_of(window);
    if (screen == nullptr) {
        return 1.0;
    }
    // The same rule as window_factor without a chosen zoom, but not bounded by what fits, as no
    // design size is known here.
    return std::max(1.0, comfortable_factor(to_pixels(screen->availableGeometry())));
}

std::vector<int> picture_versions(double ratio) {
    if (ratio <= 1.0 + 1e-9) {
        // Nothing finer is needed, so best_picture goes straight to the plain file.
        return {};
    }
    // The smallest version at least as fine as the ratio, then the finer ones down.
    const int wanted = std::clamp(static_cast<int>(std::ceil(ratio - 1e-9)), 2, 3);
    // A ratio of 1.25 gives 2 then 3; 2.5 gives 3 then 2, and so does 4, since 3 is the finest
    // version.
    return {wanted, wanted == 2 ? 3 : 2};
}

// Tries the versions in order of preference, each under its own extension and then as a PNG, and
// falls back to the plain file. The result is null only if that cannot be loaded either.
QPixmap best_picture(const std::string& file_name, double ratio) {
    for (int n : picture_versions(ratio)) {
        // Beside a bitmap its versions may be PNGs, which keep the pictures small.
        const std::string same_kind = picture_at_n_name(file_name, n);
        for (const std::string& name : {same_kind, as_png(same_kind)}) {
            QPixmap version = load_one(name);
            if (!version.isNull()) {
                // Marks the version as n device pixels to the design pixel, so its size divided by
                // its ratio is the designed size again.
                version.setDevicePixelRatio(n);
                return version;
            }
            // For a file that is a PNG already both names are the same, and this saves loading it
            // a second time.
            if (name == as_png(same_kind)) {
                break;
            }
        }
    }
    return load_one(file_name);
}

// Gives a picture exactly as many device pixels as the widget's designed size takes up, so that it
// is drawn without being stretched again. A null picture is handed back as it is.
QPixmap picture_for_size(const QPixmap& picture, QSize design, const QWidget* shown_on) {
    if (picture.isNull()) {
        return picture;
    }
    const double screen_ratio = shown_on != nullptr ? shown_on->devicePixelRatioF() : 1.0;
    const double f = scale_of(shown_on);
    // The widget's own device pixels: its size at the factor, times the screen's ratio.
    const QSize device =
        QSize(scaled(design.width(), f), scaled(design.height(), f)) * screen_ratio;
    // Both must match: the right number of pixels with another ratio would still be drawn at the
    // wrong size.
    if (picture.size() == device && std::abs(picture.devicePixelRatio() - screen_ratio) < 1e-9) {
        return picture;
    }
    QPixmap drawn = QPixmap::fromImage(
        picture.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // An image of 300 pixels with ratio 2 takes up 150 of the widget's pixels; without this it
    // would take 300.
    drawn.setDevicePixelRatio(screen_ratio);
    return drawn;
}

QPixmap load_picture_for(const std::string& file_name, const QWidget* shown_on) {
    const QPixmap best = best_picture(file_name, picture_ratio(shown_on));
    if (best.isNull()) {
        return best;
    }
    // Undoes the version's ratio: a 200 x 100 picture loaded as the 2x version has the design size
    // 100 x 50.
    const QSize design = (QSizeF(best.size()) / best.devicePixelRatio()).toSize();
    return picture_for_size(best, design, shown_on);
}

ScaledPicture::ScaledPicture(std::string file_name, QSize design)
    : file_name_(std::move(file_name)), design_(design), designed_(load_one(file_name_)) {
    // An empty design size means the size of the plain picture itself.
    if (design_.isEmpty()) {
        design_ = designed_.size();
    }
}

// Keeps one drawn picture, for the ratio last asked for, and draws again only when the ratio
// changes. The reference is to a member, so a later call at another ratio changes what it shows,
// and it must not outlive this object.
const QPixmap& ScaledPicture::for_widget(const QWidget* shown_on) {
    if (designed_.isNull() || is_designed_size(shown_on)) {
        return designed_;
    }
    const double ratio = picture_ratio(shown_on);
    if (drawn_.isNull() || std::abs(drawn_ratio_ - ratio) > 1e-9) {
        const QPixmap best = best_picture(file_name_, ratio);
        // If the file no longer loads, the picture read at construction is scaled instead.
        drawn_ = picture_for_size(best.isNull() ? designed_ : best, design_, shown_on);
        drawn_ratio_ = ratio;
    }
    return drawn_;
}

} // namespace tallaroo
