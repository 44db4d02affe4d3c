/*
 * Shows the result of a finished game in one window of fixed size. The constructor does nearly all
 * the work: it builds the widgets, reads the history, computes the statistics, fills the labels
 * and starts the rank timer. From then on that timer steps the animation and shows or hides the
 * rank rows, while a second timer takes down the promotion panel if there was a promotion. The
 * labels also serve as the source of the spoken summary, which is put together from their texts.
 * Both buttons close the window first and then open the next screen from the shared game state.
 */
#include "ScoreSummaryScreen.h"

#include "ScoreHistory.h"
#include "ScoreSummaryTexts.h"
#include "content/Sounds.h"
#include "state/ScreenId.h"
#include "ui/Accessibility.h"
#include "ui/PlayMenuBar.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tallaroo {

namespace {

// Three boxes of 220 at 20, 250 and 480 and two panels of 334 at 20 and 366 both end at 700, which
// leaves a margin of 20 on either side of the 720. A change to one width needs new left edges in
// build_client.
constexpr int client_width = 720;
constexpr int client_height = 510;
constexpr int box_width = 220;
constexpr int box_height = 96;
constexpr int panel_width = 334;
constexpr int panel_height = 250;
// Eight rows of 23 starting at 60 end at 60 + 8 * 23 = 244, just inside the panel height of 250.
constexpr int rank_row_top = 60;
constexpr int rank_row_height = 23;

const char* const blue_text = "color: #1638a8; background: transparent;";
const char* const black_text = "color: black; background: transparent;";
const char* const yellow_text = "color: #ffd21f; background: transparent;";

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// The returned pair holds plain pointers and deletes nothing, so it can be copied or dropped
// freely. The place parameter hides the function of the same name, hence the tallaroo:: in front
// of the calls.
ShadowedLabel make_shadowed(QWidget* parent, const QString& name, const QString& black_name,
                            const QString& text, const QFont& font, const QRect& place,
                            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    ShadowedLabel label;
    // The black copy first, so the blue one is drawn in front of it.
    label.black = new_label(text, parent);
    label.black->setObjectName(black_name);
    set_design_style(label.black, QString::fromLatin1(black_text));
    tallaroo::place(label.black, place.translated(1, 1));
    label.blue = new_label(text, parent);
    label.blue->setObjectName(name);
    set_design_style(label.blue, QString::fromLatin1(blue_text));
    tallaroo::place(label.blue, place);
    for (QLabel* l : {label.black, label.blue}) {
        set_design_font(l, font);
        l->setAlignment(alignment);
    }
    // Screen readers need the text once, not twice.
    label.black->setAccessibleName(QString());
    label.black->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFrame* make_panel(QWidget* parent, const char* name, const QRect& place, const char* colour) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    tallaroo::place(panel, place);
    // A QLabel is itself a QFrame, so without the object name in the selector the border would
    // also be drawn around the captions inside the panel.
    set_design_style(panel, QStringLiteral("QFrame#%1 { background: %2; border: 2px solid #0a1640; "
                                           "border-radius: 6px; }")
                                .arg(QString::fromLatin1(name), QString::fromLatin1(colour)));
    return panel;
}

QLabel* make_yellow(QWidget* parent, const char* name, const QString& text, const QFont& font,
                    const QRect& place) {
    auto* label = new_label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    set_design_font(label, font);
    set_design_style(label, QString::fromLatin1(yellow_text));
    label->setAlignment(Qt::AlignCenter);
    tallaroo::place(label, place);
    return label;
}

// The promotion's icon: a gold star on a ribbon, drawn so it needs no picture file, at the
// resolution of the label that shows it.
QPixmap promotion_icon(const QWidget* shown_on) {
    // The star is drawn on a grid of 96 by 96 units. A painter on a pixmap already scales by the
    // pixmap's device pixel ratio, so only the rest is added by hand: with a picture ratio of 3 on
    // a screen ratio of 2, the factor is 1.5, and 2 * 1.5 gives three pixels to a unit.
    const double ratio = picture_ratio(shown_on);
    const double screen_ratio = shown_on->devicePixelRatioF();
    QPixmap icon(scaled(96, ratio), scaled(96, ratio));
    icon.setDevicePixelRatio(screen_ratio);
    // A new pixmap starts with undefined pixels, and the drawing leaves the corners untouched.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.scale(ratio / screen_ratio, ratio / screen_ratio);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The two ribbon ends go first, so that the star drawn later covers their upper edges.
    p.setBrush(QColor(200, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(30, 58), QPointF(42, 58), QPointF(36, 94), QPointF(26, 84)}));
    p.drawPolygon(QPolygonF({QPointF(54, 58), QPointF(66, 58), QPointF(70, 84), QPointF(60, 94)}));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the tips at radius 40 and the notches at
        // radius 17. The angle starts at -90 degrees, which is straight up because y grows
        // downwards: point 0 is (48, 4) and point 1 is about (58, 30).
        const double radius = i % 2 == 0 ? 40.0 : 17.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(48 + radius * std::cos(angle), 44 + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(150, 100, 0), 2));
    p.setBrush(QColor(255, 210, 31));
    p.drawPath(star);
    return icon;
}

} // namespace

// Both pointers must have been set by make_shadowed; a default ShadowedLabel holds null ones.
// Changing just one copy would leave the old text showing as a shadow behind the new one.
void ShadowedLabel::set_text(const QString& text) {
    blue->setText(text);
    black->setText(text);
}

void ShadowedLabel::set_visible(bool visible) {
    blue->setVisible(visible);
    black->setVisible(visible);
}

// isHidden looks at the label's own flag, so the answer is right even while the window or a panel
// around the label is not shown. isVisible would be false then.
bool ShadowedLabel::visible() const {
    return !blue->isHidden();
}

// The flags name the minimise and close buttons but no maximise button, which fits the fixed size
// set below.
ScoreSummaryScreen::ScoreSummaryScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("show_scores_form"));
    GameState& state = context_.state;

    PlayMenuBar::Hooks hooks;
    // The menu bar and the two buttons share this one flag: the bar reads and sets it through the
    // hooks, play_again and play_next_level set it directly.
    hooks.set_closing_by_program = [this](bool value) { closing_by_program_ = value; };
    hooks.closing_by_program = [this] { return closing_by_program_; };
    menu_bar_ = new PlayMenuBar(ScreenId::ScoreSummary, context_.play_context(), this, hooks);
    client_ = add_play_client_area(this, menu_bar_, QStringLiteral("summary_client"),
                                   QSize(client_width, client_height), QColor(10, 24, 86));
    build_client();
    build_promotion_panel();

    // The window: title, buttons, the hidden promotion panel, its place.
    closing_by_program_ = false;
    menu_bar_->update_check_marks();
    setWindowTitle(from_cp1252(summary_window_caption(state.level_number, state.subject_name)));
    // play_next_level adds one to the level without checking a limit, so hiding the button here is
    // what keeps the player from going past the last level that offers it.
    next_level_button_->setVisible(next_level_offered(state.level_number));
    place(promotion_panel_, QRect(0, 0, client_width, client_height));
    promotion_panel_->raise();
    promotion_panel_->hide();
    adjustSize();
    setFixedSize(sizeHint());
    centre_on_screen(this);

    // Applause, the player's statistics and the rank animation.
    play_sound(state, context_.services.sound, sound_applause);
    // The history is read once, so records added later do not reach this window. The score of this
    // game comes from the state, while the highest score and the averages come from the records,
    // so the game just played counts in them only if it has been recorded by now.
    const HistoryRecords records = read_records();
    tell_if_unreadable(context_.services.messages, records);
    stats_ =
        compute_statistics(records, state.player_name, state.level_number, state.subject_index);
    high_scores_label_->setText(text_of(high_scores_line(stats_.best_scores)));
    level_number_.set_text(text_of(level_number_caption(state.level_number)));
    player_score_.set_text(text_of(signed_text(state.last_game_score)));
    player_highest_score_.set_text(text_of(signed_text(stats_.highest_score)));
    player_average_score_.set_text(text_of(signed_text(stats_.recent_average)));
    place_score(player_score_, state.last_game_score);
    place_score(player_highest_score_, stats_.highest_score);
    place_score(player_average_score_, stats_.recent_average);
    last_10_game_.set_text(text_of(last_games_caption(stats_.recent_count)));
    rank_for_10_.set_text(text_of(rank_for_caption(stats_.recent_count)));
    // With a single matching game the average would only repeat that one score, so the average box
    // and the right-hand rank list are both left out. spoken_summary checks the same two widgets
    // and leaves out their sentences as well.
    const bool first_game = stats_.matching_count() == 1;
    last_panel_->setVisible(!first_game);
    average_box_->setVisible(!first_game);

    table_ = rank_table_for_level(state.level_number);
    for (int row = 0; row < RankAnimation::row_count; ++row) {
        // Rows 0 to 7 list the ranks for this game and the rows from 8 on list them again for the
        // average. The 8 here, in build_client and in spoken_summary has to agree with rank_count,
        // or the captions no longer match their places.
        rank_rows_[row].set_text(text_of(rank_row_caption(table_, row % rank_count, row >= 8)));
    }
    this_game_rank_ = rank_index(table_, state.last_game_score);
    average_rank_ = rank_index(table_, stats_.recent_average);
    // The animation needs both ranks, so it is replaced only after they are known. Nothing is
    // applied to the rows yet: they stay as they were built until the first tick, half a second
    // after the start.
    animation_ = RankAnimation(this_game_rank_, average_rank_);
    rank_timer_.setInterval(500);
    connect(&rank_timer_, &QTimer::timeout, this, &ScoreSummaryScreen::tick);
    rank_timer_.start();

    // A promotion stays up for 10 seconds on a timer of the screen's own, so
    // closing the screen meanwhile simply ends it.
    promotion_ = promotion_for(table_, stats_.previous_average, stats_.recent_average);
    promotion_timer_.setSingleShot(true);
    promotion_timer_.setInterval(10000);
    connect(&promotion_timer_, &QTimer::timeout, this, &ScoreSummaryScreen::end_promotion);
    if (promotion_.due) {
        congratulations_label_->setText(QStringLiteral("Congratulations, ") +
                                        from_cp1252(state.greeting_name) + QStringLiteral("!!!!"));
        old_rank_label_->setText(
            QStringLiteral("Your old rank was %1.").arg(text_of(promotion_.old_rank_name)));
        new_rank_label_->setText(
            QStringLiteral("Your new rank is %1.").arg(text_of(promotion_.new_rank_name)));
        // The panel covers the whole client area, but the focus set below goes to the button
        // underneath, so the keyboard can start the next game while the promotion is still up.
        promotion_panel_->show();
        promotion_panel_->raise();
        play_sound(state, context_.services.sound, sound_applause);
        promotion_timer_.start();
    }

    // Replaying the level is one key press away.
    play_again_button_->setFocus();
    setTabOrder(play_again_button_, next_level_button_);

    // The figures are labels that take no focus, so a screen reader would only ever reach
    // the buttons; the announcer says them all as the window comes up.
    announcer_ = std::make_unique<Announcer>(client_);
    // A function is handed over instead of a finished text, and it reads the labels whenever it is
    // called. It captures this, so it must not be called after the screen is gone; the announcer
    // is a member and is destroyed with it.
    announcer_->say_once_active(this, [this] { return spoken_summary(); });
}

// Defined here because the header only forward declares Announcer, and the unique_ptr needs the
// complete type to delete it.
ScoreSummaryScreen::~ScoreSummaryScreen() = default;

// Reads the label texts instead of formatting the figures again, so the spoken and the visible
// summary cannot differ. It therefore gives useful text only after the constructor has filled the
// labels.
QString ScoreSummaryScreen::spoken_summary() const {
    QStringList parts;
    if (promotion_.due) {
        // These are the object names given in build_promotion_panel, in speaking order. A label
        // renamed there would be skipped here without any message.
        for (const char* name : {"congratulations_label", "promotion_label", "old_rank_label",
                                 "new_rank_label", "good_work_label"}) {
            if (const auto* label = promotion_panel_->findChild<QLabel*>(QLatin1String(name))) {
                parts << label->text();
            }
        }
    }
    // isVisibleTo asks whether the box would show if this window did, so the answer also holds
    // before the window is on the screen.
    const bool averaged = average_box_->isVisibleTo(this);
    parts << QStringLiteral("This Game ") + player_score_.blue->text()
          << QStringLiteral("Your Highest Score ") + player_highest_score_.blue->text();
    if (averaged) {
        parts << last_10_game_.blue->text() + QStringLiteral(" Average ") +
                     player_average_score_.blue->text();
    }
    parts << QStringLiteral("Rank, This Game: ") + rank_rows_[this_game_rank_].blue->text();
    if (last_panel_->isVisibleTo(this)) {
        // Rows for the average begin at 8, so an average rank of 5 is read from row 13, while a
        // rank of 5 for this game is read from row 5.
        parts << QStringLiteral("Rank, ") + rank_for_10_.blue->text() + QStringLiteral(": ") +
                     rank_rows_[8 + average_rank_].blue->text();
    }
    parts << high_scores_label_->text();
    return as_sentences(parts);
}

void ScoreSummaryScreen::build_client() {
    const QFont header_font = make_font(QStringLiteral("Arial"), 20, true);
    const QFont caption_font = make_font(QStringLiteral("Arial"), 11, true);
    const QFont score_font = make_font(QStringLiteral("Arial"), 24, true);
    const QFont rank_font = make_font(QStringLiteral("Arial"), 11, true);

    QFrame* banner = make_panel(client_, "header_panel", QRect(20, 10, 680, 44), "#dfe9ff");
    header_ = make_shadowed(banner, QStringLiteral("score_summary_header"),
                            QStringLiteral("score_summary_black"), QStringLiteral("Score Summary"),
                            header_font, QRect(0, 4, 680, 36), Qt::AlignCenter);

    build_box("this_game_container", 20, "this_label", QStringLiteral("This"), "game_label",
              QStringLiteral("Game"), "player_score", player_score_);
    build_box("your_highest_score_container", 250, "your_highest_label",
              QStringLiteral("Your Highest"), "score_label", QStringLiteral("Score"),
              "player_highest_score", player_highest_score_);
    // The first caption starts empty because it depends on the number of games. build_box hands
    // back only the score pair, so the two copies of this caption are looked up by name
    // afterwards; the names must stay in step with the ones build_box makes.
    average_box_ = build_box("your_last_10_game_container", 480, "your_last_10_game_label",
                             QString(), "average_label", QStringLiteral("Average"),
                             "player_average_score", player_average_score_);
    // The first caption of the average box changes with N; a smaller face keeps "Your last
    // 10 Game" clear of the score beside it, and where the fonts are larger it wraps.
    last_10_game_.blue =
        average_box_->findChild<QLabel*>(QStringLiteral("your_last_10_game_label"));
    last_10_game_.black =
        average_box_->findChild<QLabel*>(QStringLiteral("your_last_10_game_black"));
    for (QLabel* label : {last_10_game_.blue, last_10_game_.black}) {
        set_design_font(label, make_font(QStringLiteral("Arial"), 9, true));
        label->setWordWrap(true);
    }
    place(last_10_game_.blue, 12, 8, 112, 36);
    // The shadow is derived from the blue label's design position, so a change to the line above
    // moves both copies.
    place(last_10_game_.black, design_geometry(last_10_game_.blue).translated(1, 1));

    QFrame* middle =
        make_panel(client_, "middle_panel", QRect(20, 174, panel_width, panel_height), "#dfe9ff");
    // The result is dropped for captions that never change; only pairs whose text is set later are
    // kept in members.
    make_shadowed(middle, QStringLiteral("rank_label_0"), QStringLiteral("rank_black_0"),
                  QStringLiteral("Rank"), caption_font, QRect(16, 8, 120, 22));
    make_shadowed(middle, QStringLiteral("this_game_label"), QStringLiteral("this_game_black"),
                  QStringLiteral("This Game"), caption_font, QRect(16, 30, 160, 22));
    level_number_ = make_shadowed(middle, QStringLiteral("level_number_label"),
                                  QStringLiteral("level_number_black"), QString(), caption_font,
                                  QRect(190, 8, 130, 22), Qt::AlignRight | Qt::AlignVCenter);

    last_panel_ =
        make_panel(client_, "last_panel", QRect(366, 174, panel_width, panel_height), "#dfe9ff");
    make_shadowed(last_panel_, QStringLiteral("rank_label_1"), QStringLiteral("rank_black_1"),
                  QStringLiteral("Rank"), caption_font, QRect(16, 8, 120, 22));
    rank_for_10_ = make_shadowed(last_panel_, QStringLiteral("rank_for_10_label"),
                                 QStringLiteral("rank_for_10_black"), QString(), caption_font,
                                 QRect(16, 30, 300, 22));

    for (int row = 0; row < RankAnimation::row_count; ++row) {
        QWidget* panel = row < 8 ? middle : last_panel_;
        // Row 11 goes to the right-hand panel, because it is not below 8, at 60 + (11 % 8) * 23 =
        // 129. Rows have fixed places and no layout, so hiding one during the animation does not
        // move the others.
        const QRect place(40, rank_row_top + (row % 8) * rank_row_height, 280, rank_row_height);
        rank_rows_[row] = make_shadowed(panel, QStringLiteral("rank_name_label_%1").arg(row),
                                        QStringLiteral("rank_name_background_%1").arg(row),
                                        QString(), rank_font, place);
        rank_rows_[row].blue->setAccessibleName(row < 8 ? QStringLiteral("Rank of this game")
                                                        : QStringLiteral("Rank of your average"));
    }

    play_again_button_ = new QPushButton(QStringLiteral("Play the same level again."), client_);
    play_again_button_->setObjectName(QStringLiteral("PLAY_AGAIN_COMMAND"));
    place(play_again_button_, 20, 436, 228, 32);
    next_level_button_ = new QPushButton(QStringLiteral("Advance to the next level."), client_);
    next_level_button_->setObjectName(QStringLiteral("play_next_level_command"));
    place(next_level_button_, 256, 436, 228, 32);
    for (QPushButton* button : {play_again_button_, next_level_button_}) {
        set_design_font(button, make_font(QStringLiteral("Arial"), 10, true));
        set_clickable(button, true);
        // Outside a dialog a focused button ignores Enter; here it goes on as a click does.
        button->setAutoDefault(true);
    }
    connect(play_again_button_, &QPushButton::clicked, this, &ScoreSummaryScreen::play_again);
    connect(next_level_button_, &QPushButton::clicked, this, &ScoreSummaryScreen::play_next_level);

    auto* hint = new_label(QStringLiteral("To play again at a different level, use the menu at "
                                          "the top."),
                           client_);
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setWordWrap(true);
    set_design_font(hint, make_font(QStringLiteral("Arial"), 9));
    set_design_style(hint, QStringLiteral("color: white; background: transparent;"));
    place(hint, 494, 432, 206, 40);

    high_scores_label_ = new_label(client_);
    high_scores_label_->setObjectName(QStringLiteral("high_scores_label"));
    set_design_font(high_scores_label_, make_font(QStringLiteral("Arial"), 10, true));
    set_design_style(high_scores_label_,
                     QStringLiteral("color: #10284c; background: #dfe9ff; border-top: 2px solid "
                                    "#0a1640; padding-left: 6px;"));
    // The strip takes the lowest 30 units, from 480 to 510, and so stays clear of the buttons,
    // which end at 468, and of the hint, which ends at 472.
    place(high_scores_label_, 0, client_height - 30, client_width, 30);
}

// Makes a yellow box with two captions on the left and a score on the right. The score pair is
// returned through the last parameter with an empty text; the constructor fills it in once the
// statistics are known.
QWidget* ScoreSummaryScreen::build_box(const char* name, int left, const char* first_name,
                                       const QString& first, const char* second_name,
                                       const QString& second, const char* score_name,
                                       ShadowedLabel& score) {
    const QFont caption_font = make_font(QStringLiteral("Arial"), 11, true);
    QFrame* box = make_panel(client_, name, QRect(left, 66, box_width, box_height), "#ffe033");
    auto black_name = [](const char* blue) {
        QString n = QString::fromLatin1(blue);
        // The six characters of "_label" are replaced, so "this_label" gives "this_black". A name
        // without that ending just gets "_black" added.
        if (n.endsWith(QStringLiteral("_label"))) {
            n.chop(6);
        }
        return n + QStringLiteral("_black");
    };
    make_shadowed(box, QString::fromLatin1(first_name), black_name(first_name), first, caption_font,
                  QRect(12, 14, 120, 24));
    make_shadowed(box, QString::fromLatin1(second_name), black_name(second_name), second,
                  caption_font, QRect(12, 50, 110, 24));
    score = make_shadowed(box, QString::fromLatin1(score_name),
                          QString::fromLatin1(score_name) + QStringLiteral("_black"), QString(),
                          make_font(QStringLiteral("Arial"), 24, true), QRect(127, 20, 90, 56));
    score.blue->setAccessibleName(first + QLatin1Char(' ') + second);
    return box;
}

// Only the left edge depends on the value: 999 starts at 127 and 1000 at 100, and negative scores
// stay at 127. The top is read back from the label, and the black copy is moved along to keep its
// offset of one.
void ScoreSummaryScreen::place_score(ShadowedLabel& score, int value) {
    // Four-digit values would not fit beside the captions; they start further left.
    const int left = value < 1000 ? 127 : 100;
    const int top = design_geometry(score.blue).y();
    move_to(score.blue, QPoint(left, top));
    move_to(score.black, QPoint(left + 1, top + 1));
}

// Builds the panel once, whether or not a promotion is due; the constructor hides it and shows it
// again only when one is. The name and rank labels stay empty until then.
void ScoreSummaryScreen::build_promotion_panel() {
    promotion_panel_ = new QWidget(client_);
    promotion_panel_->setObjectName(QStringLiteral("Promotion_screen_container"));
    // A plain child widget paints no background of its own, so without this the summary would show
    // through between the yellow lines.
    promotion_panel_->setAutoFillBackground(true);
    QPalette palette = promotion_panel_->palette();
    palette.setColor(QPalette::Window, QColor(10, 24, 86));
    promotion_panel_->setPalette(palette);
    place(promotion_panel_, QRect(0, 0, client_width, client_height));

    auto* icon = new_label(promotion_panel_);
    icon->setObjectName(QStringLiteral("Image5"));
    icon->setAccessibleName(QStringLiteral("A gold star"));
    // The label must exist before its picture, since promotion_icon takes the resolution from it.
    // The pointer is kept so that event() can draw the star again.
    icon->setPixmap(promotion_icon(icon));
    promotion_icon_ = icon;
    place(icon, (client_width - 96) / 2, 40, 96, 96);

    const QFont big = make_font(QStringLiteral("Comic Sans MS"), 22, true);
    const QFont middle = make_font(QStringLiteral("Comic Sans MS"), 16, true);
    congratulations_label_ = make_yellow(promotion_panel_, "congratulations_label", QString(), big,
                                         QRect(20, 150, client_width - 40, 50));
    make_yellow(promotion_panel_, "promotion_label", QStringLiteral("You've been promoted..."),
                middle, QRect(20, 210, client_width - 40, 40));
    old_rank_label_ = make_yellow(promotion_panel_, "old_rank_label", QString(), middle,
                                  QRect(20, 260, client_width - 40, 40));
    new_rank_label_ = make_yellow(promotion_panel_, "new_rank_label", QString(), middle,
                                  QRect(20, 305, client_width - 40, 40));
    make_yellow(promotion_panel_, "good_work_label", QStringLiteral("Keep up the good work!!!"),
                big, QRect(20, 370, client_width - 40, 50));
}

bool ScoreSummaryScreen::event(QEvent* event) {
    // Events can arrive while the constructor is still running, before build_promotion_panel has
    // set the pointer. The icon is drawn afresh at the new scale instead of being stretched, and
    // the base class still gets the event.
    if (event->type() == scale_changed_event() && promotion_icon_ != nullptr) {
        promotion_icon_->setPixmap(promotion_icon(promotion_icon_));
    }
    return QWidget::event(event);
}

// The step comes first, so that the rows show the new state at once and not one tick late.
void ScoreSummaryScreen::tick() {
    animation_.tick();
    apply_animation();
}

void ScoreSummaryScreen::apply_animation() {
    for (int row = 0; row < RankAnimation::row_count; ++row) {
        rank_rows_[row].set_visible(animation_.row_visible(row));
    }
}

// Stopping the timer matters when this is called before the 10 seconds are over. promotion_ is
// left as it is, so promotion() and spoken_summary still report the promotion after the panel has
// gone.
void ScoreSummaryScreen::end_promotion() {
    promotion_timer_.stop();
    promotion_panel_->hide();
}

void ScoreSummaryScreen::play_again() {
    GameState& state = context_.state;
    // Set before close(), because close() runs closeEvent, and with it the menu bar's handler,
    // before it returns; the handler can read the flag through its hook.
    closing_by_program_ = true;
    close();
    state.rounds_played = 0;
    clear_state_used(state);
    // The context is still used after close(), so the screen object has to outlive that call.
    context_.navigator.open(screen_for_level(state.level_number));
}

void ScoreSummaryScreen::play_next_level() {
    GameState& state = context_.state;
    closing_by_program_ = true;
    close();
    // The level is raised before the screen is chosen, as the choice depends on it: after level 3,
    // the screen for level 4 opens.
    state.level_number += 1;
    state.rounds_played = 0;
    clear_state_used(state);
    context_.navigator.open(screen_for_level(state.level_number));
}

void ScoreSummaryScreen::closeEvent(QCloseEvent* event) {
    menu_bar_->handle_close_event(event);
    // The menu bar's handler may refuse the close. The window then stays up, and its rank
    // animation and promotion must go on running.
    if (event->isAccepted()) {
        rank_timer_.stop();
        promotion_timer_.stop();
    }
}

} // namespace tallaroo

#include "moc_ScoreSummaryScreen.cpp"
