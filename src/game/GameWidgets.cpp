/*
 * Makes the widgets of a game board and ties them to the view they are to show. build_game_widgets
 * runs once per window: it makes the controls as hidden children of the board, gives them their
 * object names and records widget and view part as pairs in w.stacked. Nothing is placed or shown
 * here; that is left to whoever renders the view later. The status strip's picture is chosen by
 * status_strip_for, which the window calls again when its scale changes.
 */
#include "GameWidgets.h"

#include "CardFocus.h"
#include "ScreenShapes.h"
#include "ui/Accessibility.h"
#include "ui/RichTextBox.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

// Stands outside the namespace because Q_INIT_RESOURCE expands to a declaration that must be at
// global scope. It registers the compiled-in pictures, so it has to run before a ":/game/..." path
// is looked up.
static void init_game_screen_resources() {
    Q_INIT_RESOURCE(game_screens);
}

namespace tallaroo {

namespace {

// The fallback needs no file: a vertical gradient over the full 31 pixels of height, darker
// towards the bottom, with a line one pixel thick along the top edge.
QPixmap painted_status_strip() {
    QPixmap strip(803, 31);
    QPainter painter(&strip);
    QLinearGradient gradient(0, 0, 0, 31);
    gradient.setColorAt(0, QColor(250, 251, 253));
    gradient.setColorAt(1, QColor(214, 222, 234));
    painter.fillRect(strip.rect(), gradient);
    painter.setPen(QColor(160, 170, 185));
    painter.drawLine(0, 0, 803, 0);
    return strip;
}

// The pixmap is null when the resource is missing or can't be decoded; the painted strip then
// takes its place, so callers always get a picture.
QPixmap status_strip_picture() {
    init_game_screen_resources();
    QPixmap strip(QStringLiteral(":/game/status_strip.png"));
    return strip.isNull() ? painted_status_strip() : strip;
}

} // namespace

QPixmap status_strip_for(const QWidget* strip) {
    if (is_designed_size(strip)) {
        return status_strip_picture();
    }
    // Registered here too, since on this path best_picture looks the file up before
    // status_strip_picture has run.
    init_game_screen_resources();
    const QPixmap best = best_picture(":/game/status_strip.png", picture_ratio(strip));
    return best.isNull() ? status_strip_picture() : best;
}

namespace {

// An explicit hide() keeps the widget hidden when the board itself is shown; without it Qt would
// show every child along with its parent. The concrete type is kept, so the result can go straight
// into a typed member.
template <typename T> T* add(T* widget, const QString& object_name) {
    widget->setObjectName(object_name);
    widget->hide();
    return widget;
}

// Joins base and index, so "Image1" and 3 give "Image1_3".
QString card_name(const char* base, int i) {
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i);
}

} // namespace

// The pairs in w.stacked hold addresses inside v, so v must stay in place for as long as the
// result is used. The widgets belong to the board as their Qt parent; the raw pointers in the
// result don't own them.
GameWidgets build_game_widgets(QWidget* board, const GameView& v, double font_scale) {
    GameWidgets w;
    auto& cards = w.cards;
    auto stack = [&w](QWidget* widget, const ControlView& control) {
        w.stacked.emplace_back(widget, &control);
    };

    // Made back to front: shapes, panels, labels, pictures, then everything over the board.
    for (int i = 0; i < 12; ++i) {
        cards[i].selection_frame = add(new ShapeWidget(board), card_name("Shape1", i));
        cards[i].selection_frame->setAccessibleName(QStringLiteral("Frame of card %1").arg(i + 1));
        // Read before the pair is appended, so it is the index that pair is about to get. With
        // twelve entries per loop, card 3 has its frame at 3, its title at 39 and its picture at
        // 51. A stack() call added between the two lines would make the index point at the wrong
        // entry.
        cards[i].frame_stack = w.stacked.size();
        stack(cards[i].selection_frame, v.cards[i].selection_frame);
    }
    for (int i = 0; i < 12; ++i) {
        cards[i].card_border_shape = add(new ShapeWidget(board), card_name("card_border_shape", i));
        cards[i].card_border_shape->setAccessibleName(
            QStringLiteral("Border of card %1").arg(i + 1));
        stack(cards[i].card_border_shape, v.cards[i].card_border_shape);
    }
    for (int i = 0; i < 12; ++i) {
        auto* panel = add(new QWidget(board), card_name("capsule_title_background", i));
        // The mouse passes through the panel to whatever lies beneath it, so the panel never takes
        // a click itself.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A plain child QWidget paints no background of its own; with this set, Qt fills it with
        // the palette's Window colour, made white below.
        panel->setAutoFillBackground(true);
        QPalette panel_white = panel->palette();
        panel_white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(panel_white);
        panel->setAccessibleName(QStringLiteral("Text panel of card %1").arg(i + 1));
        cards[i].capsule_title_background = panel;
        stack(panel, v.cards[i].capsule_title_background);
    }
    for (int i = 0; i < 12; ++i) {
        auto* title = add(new ClickLabel(board), card_name("capsule_title", i));
        // Otherwise QLabel guesses the format and could take a text with angle brackets for
        // markup.
        title->setTextFormat(Qt::PlainText);
        cards[i].capsule_title = title;
        cards[i].title_stack = w.stacked.size();
        stack(title, v.cards[i].capsule_title);
    }
    for (int i = 0; i < 12; ++i) {
        auto* image = add(new ClickLabel(board), card_name("Image1", i));
        image->setAccessibleName(QStringLiteral("Picture of card %1").arg(i + 1));
        cards[i].image = image;
        cards[i].image_stack = w.stacked.size();
        stack(image, v.cards[i].image);
    }

    auto label = [board](const QString& name) {
        auto* l = add(new_label(board), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto button = [board](const QString& name) {
        auto* b = add(new QPushButton(board), name);
        // Enter or Space on a focused button acts as a click does.
        b->setFocusPolicy(Qt::TabFocus);
        // Space presses a focused QPushButton anyway, but Enter does so only with autoDefault,
        // which Qt turns on by itself only inside a QDialog; the game window is a plain QWidget.
        b->setAutoDefault(true);
        set_clickable(b, true);
        return b;
    };

    // Made before the essay boxes and buttons, so it starts out behind them.
    w.fact_list_background = add(new ShapeWidget(board), QStringLiteral("fact_list_background"));
    stack(w.fact_list_background, v.fact_list_background);
    for (int i = 0; i < 3; ++i) {
        auto* box = add(new RichTextBox(board), card_name("fact_list_rich", i));
        box->setAccessibleName(QStringLiteral("Essay %1").arg(i + 1));
        // Points grow with the display's dpi, so the scale cancels that: at 120 dpi it is 0.8, and
        // 7.2 points there are 12 pixels, as 9 points are at 96 dpi.
        set_design_font(box, make_font(QStringLiteral("Arial"), 9 * font_scale));
        box->setFrameShape(QFrame::Box);
        // The box scrolls in the review, whose board shows the not-allowed pointer elsewhere.
        box->setCursor(Qt::ArrowCursor);
        w.fact_list_rich[i] = box;
        stack(box, v.fact_list_rich[i]);
    }
    for (int i = 0; i < 6; ++i) {
        w.command_facts[i] = button(card_name("command_facts", i));
        stack(w.command_facts[i], v.command_facts[i]);
    }
    for (int i = 0; i < 3; ++i) {
        w.correct_choice[i] = button(card_name("correct_choice", i));
        stack(w.correct_choice[i], v.correct_choice[i]);
    }
    w.command_off = button(QStringLiteral("Command_off"));
    stack(w.command_off, v.command_off);
    w.zany_continue_command = button(QStringLiteral("CONTINUE_COMMAND"));
    stack(w.zany_continue_command, v.zany_continue_command);
    w.review_continue_command = button(QStringLiteral("play_again_command"));
    stack(w.review_continue_command, v.review_continue_command);

    w.zany_label = label(QStringLiteral("zany_label"));
    stack(w.zany_label, v.zany_label);
    w.zany_q = label(QStringLiteral("zany_q"));
    stack(w.zany_q, v.zany_q);
    w.zany_e = label(QStringLiteral("zany_e"));
    stack(w.zany_e, v.zany_e);
    w.correct_circle_shape = add(new ShapeWidget(board), QStringLiteral("correct_circle_shape"));
    w.correct_circle_shape->setAccessibleName(QStringLiteral("Circle around the right state"));
    stack(w.correct_circle_shape, v.correct_circle_shape);
    w.big_red_x = add(new RedCrossWidget(board), QStringLiteral("Big_red_X"));
    w.big_red_x->setAccessibleName(QStringLiteral("Red cross over the wrong state"));
    stack(w.big_red_x, v.big_red_x);

    w.instruction_label = label(QStringLiteral("instruction_label"));
    stack(w.instruction_label, v.instruction_label);

    w.status_strip = add(new_label(board), QStringLiteral("status_strip"));
    w.status_strip->setPixmap(status_strip_for(w.status_strip));
    // The picture is stretched to the label, so pixmaps of different sizes all fill the same
    // strip.
    w.status_strip->setScaledContents(true);
    w.status_strip->setAccessibleName(QStringLiteral("Status bar"));
    stack(w.status_strip, v.status_strip);
    // The two arrays run in parallel: entry i of the names belongs to entry i of the views.
    // Reorder both together, or a label will be paired with another one's view.
    const std::array<const char*, 6> status_names = {
        "game_level_label",  "Problem_number_label", "average_score_label",
        "time_status_bonus", "score_status_label",   "total_game_score_label"};
    const std::array<const LabelView*, 6> status_views = {
        &v.game_level_label,  &v.problem_number_label, &v.average_score_label,
        &v.time_status_bonus, &v.score_status_label,   &v.total_game_score_label};
    for (int i = 0; i < 6; ++i) {
        w.status_labels[i] = label(QLatin1String(status_names[i]));
        stack(w.status_labels[i], *status_views[i]);
    }

    w.reward = label(QStringLiteral("reward"));
    stack(w.reward, v.reward);
    w.one_hundred_percent = label(QStringLiteral("one_hundred_percent"));
    stack(w.one_hundred_percent, v.one_hundred_percent);
    w.game_over = label(QStringLiteral("GAME_OVER"));
    stack(w.game_over, v.game_over);
    // Spoken as they appear: the banners. The rest is said by the announcer (GameNarrator).
    for (QLabel* spoken : {w.reward, w.one_hundred_percent, w.game_over}) {
        announce_changes(spoken);
    }

    // Held by pointer, so its address stays the same when the result is moved; the window's
    // narrator keeps working through that object.
    w.announcer = std::make_unique<Announcer>(board);
    for (QLabel* spoken : {w.zany_label, w.zany_q}) {
        announce_changes(spoken);
    }
    // These have no control in GameView and so get no entry in w.stacked. Being made last, they
    // start out in front of the other widgets.
    for (int i = 0; i < 12; ++i) {
        w.card_focus[i] = add(new CardFocus(board), card_name("card_focus", i));
    }
    return w;
}

} // namespace tallaroo
