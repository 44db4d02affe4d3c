#include "GameRenderer.h"

#include "CardFocus.h"
#include "GameWidgets.h"
#include "ScreenShapes.h"
#include "ui/RichTextBox.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace tallaroo {

QRect to_rect(const Rect& r) {
    const int left = static_cast<int>(std::lround(r.left));
    const int top = static_cast<int>(std::lround(r.top));
    const int right = static_cast<int>(std::lround(r.left + r.width));
    const int bottom = static_cast<int>(std::lround(r.top + r.height));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void set_visible(QWidget* widget, bool visible) {
    if (widget->isVisibleTo(widget->parentWidget()) != visible) {
        widget->setVisible(visible);
    }
}

namespace {

QColor to_colour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

// Points scaled by `scale`, which keeps the text of the fixed-pixel board at the pixel size it
// has on a standard 96 dpi display.
QFont to_font(const Font& font, double scale) {
    const QString face =
        font.face.empty() ? default_interface_font().family() : QString::fromStdString(font.face);
    return make_font(face, font.size * scale, font.bold, font.italic);
}

// A button caption is plain text; '&' would otherwise mark a shortcut.
QString button_text(const std::string& caption) {
    return from_cp1252(caption).replace(QChar('&'), QStringLiteral("&&"));
}

void set_geometry(QWidget* widget, const QRect& rect) {
    if (widget->geometry() != rect) {
        widget->setGeometry(rect);
    }
}

void set_pointer(QWidget* widget, bool hand) {
    if (shows_hand(widget) != hand || !widget->testAttribute(Qt::WA_SetCursor)) {
        set_clickable(widget, hand);
    }
}

// The parts of the review that card index i's widgets show, or none where the card shows
// itself: Shape1, capsule_title and Image1 of the review's entries, in the order the review's
// controls are numbered on each layout.
struct ReviewParts {
    const ShapeView* frame = nullptr;
    const LabelView* label = nullptr;
    const PictureView* picture = nullptr;
};

ReviewParts review_parts(const ReviewView& review, int i) {
    const auto& e = review.entries;
    ReviewParts parts;
    switch (review.layout) {
    case ReviewLayout::None:
        break;
    case ReviewLayout::Columns: // label i: name of column i, then clue of column i - 3
        if (i < 3) {
            parts = {&e[i].frame, &e[i].name, &e[i].picture};
        } else if (i < 6) {
            parts.label = &e[i - 3].clue;
        }
        break;
    case ReviewLayout::Rows: // labels: names, clues, second clues, second names
        if (i < 3) {
            parts = {&e[i].frame, &e[i].name, &e[i].picture};
        } else if (i < 6) {
            parts.label = &e[i - 3].clue;
            parts.picture = &e[i - 3].second_picture;
        } else if (i < 9) {
            parts.label = &e[i - 6].second_clue;
        } else {
            parts.label = &e[i - 9].second_name;
        }
        break;
    case ReviewLayout::Cards: // labels: names of cards 0 to 5, then their clues
        if (i < 6) {
            parts = {&e[i].frame, &e[i].name, &e[i].picture};
        } else {
            parts.label = &e[i - 6].clue;
        }
        break;
    }
    return parts;
}

} // namespace

GameRenderer::GameRenderer(GameWidgets& widgets, QWidget* board, double font_scale)
    : w_(widgets), board_(board), font_scale_(font_scale) {}

QRect GameRenderer::at_factor(const Rect& r) const {
    return factor_ == 1.0 ? to_rect(r) : scaled(QRectF(r.left, r.top, r.width, r.height), factor_);
}

QRect GameRenderer::at_factor(const QRect& r) const {
    return scaled(r, factor_);
}

void GameRenderer::apply_control(QWidget* widget, const ControlView& view) {
    set_geometry(widget, at_factor(view.rect));
    set_visible(widget, view.visible);
}

void GameRenderer::apply_label(QLabel* label, const LabelView& view,
                               const std::function<QPoint(const QSize&)>& own_place,
                               const QRect& box) {
    if (!view.visible) {
        set_visible(label, false);
        return;
    }
    // The view is rendered after every click and tick; only what changed reaches the label.
    Shown& shown = shown_[label];
    bool resized = false;
    if (!shown.font || *shown.font != view.font || shown.box != box) {
        label->setFont(to_font(view.font, font_scale_ * factor_));
        shown.font = view.font;
        shown.box = box;
        resized = true;
    }
    const Qt::Alignment align =
        Qt::AlignTop | (view.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    if (label->alignment() != align) {
        label->setAlignment(align);
    }
    const bool wrap = view.word_wrap && !view.auto_size;
    if (label->wordWrap() != wrap) {
        label->setWordWrap(wrap);
        resized = true;
    }
    if (!shown.text || *shown.text != view.text) {
        label->setText(from_cp1252(view.text));
        shown.text = view.text;
        resized = true;
    }
    if (!shown.fore || *shown.fore != view.fore || *shown.back != view.back) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, to_colour(view.fore));
        pal.setColor(QPalette::Window, to_colour(view.back));
        label->setPalette(pal);
        shown.fore = view.fore;
        shown.back = view.back;
    }
    if (label->autoFillBackground() == view.transparent) {
        label->setAutoFillBackground(!view.transparent);
    }
    if (view.auto_size) {
        if (resized || !shown.size_hint.isValid()) {
            shown.size_hint = label->sizeHint();
            if (!box.isEmpty()) {
                shown.size_hint = fit_into(label, at_factor(box).size());
            }
        }
        const QSize size = shown.size_hint;
        if (!box.isEmpty()) {
            const QRect room = at_factor(box);
            set_geometry(label, QRect(room.left() + (room.width() - size.width()) / 2,
                                      room.top() + (room.height() - size.height()) / 2,
                                      size.width(), size.height()));
            set_visible(label, true);
            return;
        }
        // The screen places in designed units, so it is given the size in them too.
        const QSize design_size(static_cast<int>(std::ceil(size.width() / factor_)),
                                static_cast<int>(std::ceil(size.height() / factor_)));
        const QPoint at = own_place
                              ? at_factor(QRect(own_place(design_size), QSize())).topLeft()
                              : QPoint(static_cast<int>(std::lround(view.rect.left * factor_)),
                                       static_cast<int>(std::lround(view.rect.top * factor_)));
        set_geometry(label, QRect(at, size));
    } else {
        QRect rect = at_factor(view.rect);
        if (own_place) {
            rect.moveTopLeft(
                at_factor(QRect(own_place(to_rect(view.rect).size()), QSize())).topLeft());
        }
        set_geometry(label, rect);
    }
    set_visible(label, true);
}

QSize GameRenderer::fit_into(QLabel* label, const QSize& room) {
    QSize size = label->sizeHint();
    // Text grows about as its point size: shrink by the share that is too much, then a
    // little more while rounding still leaves it too large.
    for (int step = 0; step < 8 && (size.width() > room.width() || size.height() > room.height());
         ++step) {
        const double share = std::min(static_cast<double>(room.width()) / size.width(),
                                      static_cast<double>(room.height()) / size.height());
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * std::min(share, 0.98));
        label->setFont(font);
        size = label->sizeHint();
    }
    return size;
}

void GameRenderer::apply_picture(ClickLabel* picture, const PictureView& view) {
    if (!view.visible) {
        set_visible(picture, false);
        return;
    }
    std::string& shown = picture_shown_[picture];
    // Stretched and at its own size, a file is drawn two ways once zoomed.
    const std::string key = view.stretch ? view.file + '\n' : view.file;
    QPixmap pixmap;
    if (!view.file.empty()) {
        auto found = pictures_.find(key);
        if (found == pictures_.end()) {
            // A stretched picture is drawn to its place by the label: the sharpest version
            // will do. One at its own size is redrawn for the factor.
            found = pictures_
                        .emplace(key, view.stretch ? best_picture(view.file, picture_ratio(board_))
                                                   : load_picture_for(view.file, board_))
                        .first;
        }
        pixmap = found->second;
    }
    if (shown != key) {
        if (pixmap.isNull()) {
            picture->clear();
        } else {
            picture->setPixmap(pixmap);
        }
        shown = key;
        if (describe_picture) {
            picture->setAccessibleDescription(describe_picture(view.file));
        }
    }
    const int border = view.border ? 1 : 0;
    if (picture->lineWidth() != border ||
        picture->frameShape() != (border ? QFrame::Box : QFrame::NoFrame)) {
        picture->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
        picture->setLineWidth(border);
    }
    if (picture->hasScaledContents() != view.stretch) {
        picture->setScaledContents(view.stretch);
    }
    QRect rect = at_factor(view.rect);
    if (!view.stretch && !pixmap.isNull()) {
        const QSize shown_size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
        rect.setSize(shown_size + QSize(2 * border, 2 * border));
    }
    set_geometry(picture, rect);
    set_visible(picture, true);
}

void GameRenderer::apply_shape(ShapeWidget* shape, const ShapeView& view) {
    if (!view.visible) {
        set_visible(shape, false);
        return;
    }
    ShapeWidget::Look look;
    look.oval = view.kind == ShapeKind::Oval;
    look.outline = view.outline;
    look.line_width =
        view.line_width > 0 ? std::max(1, scaled(view.line_width, factor_)) : view.line_width;
    look.line = to_colour(view.line);
    look.filled = view.filled;
    look.fill = to_colour(view.fill);
    shape->set_look(look);
    shape->set_shape_rect(at_factor(view.rect));
    set_visible(shape, true);
}

void GameRenderer::apply_button(QPushButton* button, const ButtonView& view,
                                std::optional<QRect> own_place) {
    if (!view.visible) {
        set_visible(button, false);
        return;
    }
    Shown& shown = shown_[button];
    if (!shown.text || *shown.text != view.caption) {
        button->setText(button_text(view.caption));
        shown.text = view.caption;
    }
    if (button->isEnabled() != view.enabled) {
        button->setEnabled(view.enabled);
    }
    // A disabled name button takes no click, so it does not show the hand either.
    set_pointer(button, view.enabled);
    if (!shown.font || *shown.font != view.font) {
        button->setFont(to_font(view.font, font_scale_ * factor_));
        shown.font = view.font;
    }
    const Rgb back = view.has_back_colour ? view.back : Rgb{-1, -1, -1};
    if (!shown.back || *shown.back != back) {
        QPalette pal = QApplication::palette(button);
        if (view.has_back_colour) {
            pal.setColor(QPalette::Button, to_colour(view.back));
        }
        button->setPalette(pal);
        shown.back = back;
    }
    set_geometry(button, own_place ? at_factor(*own_place) : at_factor(view.rect));
    const bool appears = !button->isVisibleTo(board_);
    set_visible(button, true);
    // The way on (Continue, the next round, Go Back) takes the keyboard when it appears.
    if (appears && (button == w_.zany_continue_command || button == w_.review_continue_command ||
                    button == w_.command_off)) {
        button->setFocus(Qt::OtherFocusReason);
        way_on_took_focus = true;
    }
}

void GameRenderer::apply_essay_box(int index, const EssayBoxView& view) {
    RichTextBox* box = w_.fact_list_rich[index];
    if (!view.visible) {
        set_visible(box, false);
        // Every opening rebuilds the text and places the caret again, even for the essay
        // shown last, whose caret the player may have moved.
        essay_shown_[index] = EssayShown{};
        return;
    }
    set_geometry(box, at_factor(view.rect));
    // The game gives its right margin as the width of the text from the box's left edge; the
    // box takes it in designed pixels.
    const int margin =
        to_rect(view.rect).width() - static_cast<int>(std::lround(view.right_margin));
    EssayShown& shown = essay_shown_[index];
    if (shown.margin != margin) {
        box->set_right_margin(margin);
        shown.margin = margin;
    }
    if (box->back_colour() != to_colour(view.back)) {
        box->set_back_colour(to_colour(view.back));
    }
    if (state_name) {
        box->set_essay_state(view.state_number > 0 ? state_name(view.state_number) : QString());
    }
    if (shown.text != view.text || shown.bold_start != view.bold_start ||
        shown.bold_length != view.bold_length || shown.caret != view.caret) {
        box->set_view_text(view.text);
        box->make_bold(view.bold_start, view.bold_length);
        set_visible(box, true);
        box->place_caret(view.caret);
        shown.text = view.text;
        shown.bold_start = view.bold_start;
        shown.bold_length = view.bold_length;
        shown.caret = view.caret;
    }
    set_visible(box, true);
}

void GameRenderer::apply_stacking() {
    // The status bar is a strip that holds its labels, and nothing the game lays over the
    // board reaches in front of it (the review's columns run on below the window's edge).
    auto layer = [this](QWidget* widget) {
        return widget == w_.status_strip ||
                       std::find(w_.status_labels.begin(), w_.status_labels.end(), widget) !=
                           w_.status_labels.end()
                   ? 1
                   : 0;
    };
    std::vector<std::size_t> order(w_.stacked.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int la = layer(w_.stacked[a].first);
        const int lb = layer(w_.stacked[b].first);
        if (la != lb) {
            return la < lb;
        }
        return w_.stacked[a].second->z < w_.stacked[b].second->z;
    });
    std::vector<QWidget*> widgets;
    widgets.reserve(order.size());
    for (std::size_t i : order) {
        widgets.push_back(w_.stacked[i].first);
    }
    if (widgets == stacking_applied_) {
        return;
    }
    for (QWidget* widget : widgets) {
        widget->raise();
    }
    // The cards' focus stops stay over everything, so that the focus outline always shows.
    for (CardFocus* focus : w_.card_focus) {
        focus->raise();
    }
    stacking_applied_ = std::move(widgets);
}

void GameRenderer::keep_text_clear_of_pictures() {
    // Where a picture in front covers only a narrow strip along a label's right edge (the
    // second picture of a review row does), the label wraps its text short of the picture
    // rather than losing the ends of its words under it.
    const int narrow = scaled(20, factor_);
    for (int i = 0; i < 12; ++i) {
        ClickLabel* label = w_.cards[i].capsule_title;
        int margin = 0;
        if (label->isVisible() && label->wordWrap()) {
            const QRect text = label->geometry();
            for (int j = 0; j < 12; ++j) {
                ClickLabel* picture = w_.cards[j].image;
                if (!picture->isVisible() || w_.stacked[w_.cards[j].image_stack].second->z <
                                                 w_.stacked[w_.cards[i].title_stack].second->z) {
                    continue;
                }
                const QRect over = picture->geometry();
                const int covered = text.right() - over.left() + 1;
                if (over.intersects(text) && over.left() > text.left() &&
                    over.right() >= text.right() && covered < narrow) {
                    margin = std::max(margin, covered + 2);
                }
            }
        }
        if (label->contentsMargins().right() != margin) {
            label->setContentsMargins(0, 0, margin, 0);
        }
    }
}

void GameRenderer::render(const GameView& v, const ScreenPlaces& places) {
    const double factor = scale_of(board_);
    if (factor != factor_) {
        // Everything shown so far was shown at the old factor.
        factor_ = factor;
        shown_.clear();
        pictures_.clear();
        picture_shown_.clear();
        for (EssayShown& essay : essay_shown_) {
            essay.margin = -1;
        }
    }
    for (int i = 0; i < 12; ++i) {
        const CardView& card = v.cards[i];
        const ReviewParts review = review_parts(v.review, i);
        const ShapeView& frame = review.frame ? *review.frame : card.selection_frame;
        const LabelView& title = review.label ? *review.label : card.capsule_title;
        const PictureView& image = review.picture ? *review.picture : card.image;
        CardWidgets& w = w_.cards[i];
        w_.stacked[w.frame_stack].second = &frame;
        w_.stacked[w.title_stack].second = &title;
        w_.stacked[w.image_stack].second = &image;
        apply_shape(w.selection_frame, frame);
        apply_shape(w.card_border_shape, card.card_border_shape);
        const ControlView& panel = card.capsule_title_background;
        apply_control(w.capsule_title_background, panel);
        apply_label(w.capsule_title, title);
        apply_picture(w.image, image);
        // Every card is unclickable in the review, so its parts show the not-allowed pointer.
        set_pointer(w.capsule_title, card.clickable);
        set_pointer(w.image, card.clickable);
    }
    for (int i = 0; i < 3; ++i) {
        apply_button(w_.correct_choice[i], v.correct_choice[i]);
        apply_essay_box(i, v.fact_list_rich[i]);
    }
    for (int i = 0; i < 6; ++i) {
        apply_button(w_.command_facts[i], v.command_facts[i]);
    }
    // The frame box lies 8 pixels left of the panel; it reaches as far beyond the panel's
    // right edge, so that it frames the panel on both sides and hides the board behind it.
    ShapeView panel_frame = v.fact_list_background;
    if (v.fact_list_background.visible && v.fact_list_rich[0].visible) {
        const Rect& panel = v.fact_list_rich[0].rect;
        panel_frame.rect.width =
            std::max(panel_frame.rect.width,
                     panel.right() + (panel.left - panel_frame.rect.left) - panel_frame.rect.left);
    }
    apply_shape(w_.fact_list_background, panel_frame);
    apply_button(w_.command_off, v.command_off);
    apply_button(w_.zany_continue_command, v.zany_continue_command,
                 v.zany_continue_command.rect.width > 0
                     ? std::nullopt
                     : std::optional<QRect>(places.zany_continue_place));
    apply_button(w_.review_continue_command, v.review_continue_command,
                 v.review_continue_command.rect.width > 0
                     ? std::nullopt
                     : std::optional<QRect>(places.review_continue_place));

    apply_label(w_.instruction_label, v.instruction_label);
    apply_label(w_.zany_label, v.zany_label);
    apply_label(w_.zany_q, v.zany_q);
    apply_label(w_.zany_e, v.zany_e);
    apply_shape(w_.correct_circle_shape, v.correct_circle_shape);
    apply_control(w_.big_red_x, v.big_red_x);
    apply_label(w_.reward, v.reward, places.reward_place, places.reward_box);
    apply_label(w_.one_hundred_percent, v.one_hundred_percent);
    apply_label(w_.game_over, v.game_over);

    apply_control(w_.status_strip, v.status_strip);
    const std::array<const LabelView*, 6> status = {
        &v.game_level_label,  &v.problem_number_label, &v.average_score_label,
        &v.time_status_bonus, &v.score_status_label,   &v.total_game_score_label};
    for (int i = 0; i < 6; ++i) {
        apply_label(w_.status_labels[i], *status[i]);
    }
    keep_text_clear_of_pictures();
    apply_stacking();
}

} // namespace tallaroo
