#include "GameScreenWindow.h"

#include "CardFocus.h"
#include "GameModel.h"
#include "ScreenShapes.h"
#include "ui/Accessibility.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

static void init_game_screen_resources() {
    Q_INIT_RESOURCE(game_screens);
}

namespace tallaroo {

namespace {

constexpr int board_width = 780;
constexpr int board_height = 515;

QRect to_rect(const Rect& r) {
    const int left = static_cast<int>(std::lround(r.left));
    const int top = static_cast<int>(std::lround(r.top));
    const int right = static_cast<int>(std::lround(r.left + r.width));
    const int bottom = static_cast<int>(std::lround(r.top + r.height));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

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

void set_visible(QWidget* widget, bool visible) {
    if (widget->isVisibleTo(widget->parentWidget()) != visible) {
        widget->setVisible(visible);
    }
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

QPixmap status_strip_picture() {
    init_game_screen_resources();
    QPixmap strip(QStringLiteral(":/game/status_strip.png"));
    return strip.isNull() ? painted_status_strip() : strip;
}

} // namespace

GameScreenWindow::GameScreenWindow(ScreenContext& context, GameModel& game, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      context_(context), model_(game) {
    PlayMenuBar::Hooks hooks;
    hooks.clear_running_values = [this] { model_.clear_running_values(); };
    menu_bar_ = new PlayMenuBar(model_.screen(), context_.play_context(), this, hooks);

    board_ = add_play_client_area(this, menu_bar_, QStringLiteral("board"),
                                  QSize(board_width, board_height), Qt::white);
    board_->setAccessibleName(QStringLiteral("Game board"));
    // The board is laid out in pixels for a 96 dpi display; on a display with larger fonts
    // the texts keep their pixel sizes so that they still fit their cards and labels.
    font_scale_ = board_->logicalDpiY() > 0 ? 96.0 / board_->logicalDpiY() : 1.0;

    build_widgets();

    timer1_.setInterval(100);
    timer2_.setInterval(200);
    connect(&timer1_, &QTimer::timeout, this, [this] { timer1_tick(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { timer2_tick(); });
}

GameScreenWindow::~GameScreenWindow() = default;

const GameView& GameScreenWindow::view() const {
    return model_.view();
}

template <typename T> T* GameScreenWindow::add(T* widget, const QString& object_name) {
    widget->setObjectName(object_name);
    widget->hide();
    return widget;
}

void GameScreenWindow::build_widgets() {
    const GameView& v = model_.view();
    auto card_name = [](const char* base, int i) {
        return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i);
    };
    auto stack = [this](QWidget* widget, const ControlView& control) {
        stacked_.emplace_back(widget, &control);
    };

    // Made back to front: shapes, panels, labels, pictures, then everything over the board.
    for (int i = 0; i < 12; ++i) {
        cards_[i].selection_frame = add(new ShapeWidget(board_), card_name("Shape1", i));
        cards_[i].selection_frame->setAccessibleName(QStringLiteral("Frame of card %1").arg(i + 1));
        cards_[i].frame_stack = stacked_.size();
        stack(cards_[i].selection_frame, v.cards[i].selection_frame);
    }
    for (int i = 0; i < 12; ++i) {
        cards_[i].card_border_shape =
            add(new ShapeWidget(board_), card_name("card_border_shape", i));
        cards_[i].card_border_shape->setAccessibleName(
            QStringLiteral("Border of card %1").arg(i + 1));
        stack(cards_[i].card_border_shape, v.cards[i].card_border_shape);
    }
    for (int i = 0; i < 12; ++i) {
        auto* panel = add(new QWidget(board_), card_name("capsule_title_background", i));
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->setAutoFillBackground(true);
        QPalette panel_white = panel->palette();
        panel_white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(panel_white);
        panel->setAccessibleName(QStringLiteral("Text panel of card %1").arg(i + 1));
        cards_[i].capsule_title_background = panel;
        stack(panel, v.cards[i].capsule_title_background);
    }
    for (int i = 0; i < 12; ++i) {
        auto* title = add(new ClickLabel(board_), card_name("capsule_title", i));
        title->setTextFormat(Qt::PlainText);
        title->on_click = [this, i, title] { click_card_control(i, title); };
        cards_[i].capsule_title = title;
        cards_[i].title_stack = stacked_.size();
        stack(title, v.cards[i].capsule_title);
    }
    for (int i = 0; i < 12; ++i) {
        auto* image = add(new ClickLabel(board_), card_name("Image1", i));
        image->setAccessibleName(QStringLiteral("Picture of card %1").arg(i + 1));
        image->on_click = [this, i, image] { click_card_control(i, image); };
        cards_[i].image = image;
        cards_[i].image_stack = stacked_.size();
        stack(image, v.cards[i].image);
    }

    auto label = [this](const QString& name) {
        auto* l = add(new_label(board_), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto button = [this](const QString& name) {
        auto* b = add(new QPushButton(board_), name);
        // Enter or Space on a focused button acts as a click does.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(true);
        set_clickable(b, true);
        return b;
    };

    fact_list_background_ = add(new ShapeWidget(board_), QStringLiteral("fact_list_background"));
    stack(fact_list_background_, v.fact_list_background);
    for (int i = 0; i < 3; ++i) {
        auto* box = add(new RichTextBox(board_), card_name("fact_list_rich", i));
        box->setAccessibleName(QStringLiteral("Essay %1").arg(i + 1));
        box->setFont(make_font(QStringLiteral("Arial"), 9 * font_scale_));
        box->setFrameShape(QFrame::Box);
        // The box scrolls in the review, whose board shows the not-allowed pointer elsewhere.
        box->setCursor(Qt::ArrowCursor);
        fact_list_rich_[i] = box;
        stack(box, v.fact_list_rich[i]);
    }
    for (int i = 0; i < 6; ++i) {
        command_facts_[i] = button(card_name("command_facts", i));
        connect(command_facts_[i], &QPushButton::clicked, this,
                [this, i] { handle([this, i] { model_.click_essay_button(i); }); });
        stack(command_facts_[i], v.command_facts[i]);
    }
    for (int i = 0; i < 3; ++i) {
        correct_choice_[i] = button(card_name("correct_choice", i));
        connect(correct_choice_[i], &QPushButton::clicked, this,
                [this, i] { handle([this, i] { model_.click_name_button(i); }); });
        stack(correct_choice_[i], v.correct_choice[i]);
    }
    command_off_ = button(QStringLiteral("Command_off"));
    connect(command_off_, &QPushButton::clicked, this,
            [this] { handle([this] { model_.click_go_back(); }); });
    stack(command_off_, v.command_off);
    continue_command_ = button(QStringLiteral("CONTINUE_COMMAND"));
    connect(continue_command_, &QPushButton::clicked, this,
            [this] { handle([this] { model_.click_continue(); }); });
    stack(continue_command_, v.continue_command);
    play_again_command_ = button(QStringLiteral("play_again_command"));
    connect(play_again_command_, &QPushButton::clicked, this, [this] { click_play_again(); });
    stack(play_again_command_, v.play_again_command);

    zany_label_ = label(QStringLiteral("zany_label"));
    stack(zany_label_, v.zany_label);
    zany_q_ = label(QStringLiteral("zany_q"));
    stack(zany_q_, v.zany_q);
    zany_e_ = label(QStringLiteral("zany_e"));
    stack(zany_e_, v.zany_e);
    correct_circle_shape_ = add(new ShapeWidget(board_), QStringLiteral("correct_circle_shape"));
    correct_circle_shape_->setAccessibleName(QStringLiteral("Circle around the right state"));
    stack(correct_circle_shape_, v.correct_circle_shape);
    big_red_x_ = add(new RedCrossWidget(board_), QStringLiteral("Big_red_X"));
    big_red_x_->setAccessibleName(QStringLiteral("Red cross over the wrong state"));
    stack(big_red_x_, v.big_red_x);

    instruction_label_ = label(QStringLiteral("instruction_label"));
    stack(instruction_label_, v.instruction_label);

    status_strip_ = add(new_label(board_), QStringLiteral("status_strip"));
    status_strip_->setPixmap(status_strip_picture());
    status_strip_->setScaledContents(true);
    status_strip_->setAccessibleName(QStringLiteral("Status bar"));
    stack(status_strip_, v.status_strip);
    const std::array<const char*, 6> status_names = {
        "game_level_label",  "Problem_number_label", "average_score_label",
        "time_status_bonus", "score_status_label",   "total_game_score_label"};
    const std::array<const LabelView*, 6> status_views = {
        &v.game_level_label,  &v.problem_number_label, &v.average_score_label,
        &v.time_status_bonus, &v.score_status_label,   &v.total_game_score_label};
    for (int i = 0; i < 6; ++i) {
        status_labels_[i] = label(QLatin1String(status_names[i]));
        stack(status_labels_[i], *status_views[i]);
    }

    reward_ = label(QStringLiteral("reward"));
    stack(reward_, v.reward);
    one_hundred_percent_ = label(QStringLiteral("one_hundred_percent"));
    stack(one_hundred_percent_, v.one_hundred_percent);
    game_over_ = label(QStringLiteral("GAME_OVER"));
    stack(game_over_, v.game_over);
    // Spoken as they appear: the banners. The rest is said by the announcer (say_changes).
    for (QLabel* spoken : {reward_, one_hundred_percent_, game_over_}) {
        announce_changes(spoken);
    }

    announcer_ = std::make_unique<Announcer>(board_);
    announcer_->say_once_active(this, [this] {
        opening_said_ = true;
        return spoken_instruction_;
    });
    for (QLabel* spoken : {zany_label_, zany_q_}) {
        announce_changes(spoken);
    }
    // Made last, so that they lie over everything else.
    for (int i = 0; i < 12; ++i) {
        auto* focus = add(new CardFocus(board_), card_name("card_focus", i));
        focus->on_activate = [this, i] { activate_card(i); };
        focus->on_move = [this, i](int dx, int dy) { move_card_focus(i, dx, dy); };
        card_focus_[i] = focus;
    }
}

void GameScreenWindow::run_opening_steps() {
    model_.open_round();
    menu_bar_->update_check_marks();
    render();
    adjustSize();
    centre_on_screen(this);
    timer1_.start();
    timer2_.start();
}

void GameScreenWindow::handle(const std::function<void()>& event) {
    event();
    render();
    if (model_.view().beep) {
        QApplication::beep();
    }
}

void GameScreenWindow::click_card_control(int index, QWidget* control) {
    CardFocus::set_keyboard_in_use(false);
    // The pointer is the promise: where the hand is not shown, a click does nothing.
    if (!shows_hand(control)) {
        return;
    }
    handle([this, index] { model_.click_card(index); });
}

void GameScreenWindow::activate_card(int index) {
    if (!model_.view().cards[index].clickable) {
        return;
    }
    const QPoint was = card_focus_[index]->geometry().center();
    way_on_took_focus_ = false;
    handle([this, index] { model_.click_card(index); });
    // A card that leaves the board hands the focus to the card nearest to it, unless the way
    // on (Continue after the zany answer) has just taken it.
    if (!card_focus_[index]->isVisibleTo(board_) && !way_on_took_focus_) {
        CardFocus* nearest = nullptr;
        int best = 0;
        for (CardFocus* focus : card_focus_) {
            if (focus->isVisibleTo(board_)) {
                const int distance = (focus->geometry().center() - was).manhattanLength();
                if (nearest == nullptr || distance < best) {
                    nearest = focus;
                    best = distance;
                }
            }
        }
        if (nearest != nullptr) {
            nearest->setFocus(Qt::OtherFocusReason);
        }
    }
}

void GameScreenWindow::move_card_focus(int from, int dx, int dy) {
    // The nearest card in the arrow's direction, keeping to the row or column where it can.
    const QPoint here = card_focus_[from]->geometry().center();
    CardFocus* best = nullptr;
    int best_score = 0;
    for (int i = 0; i < 12; ++i) {
        if (i == from || !card_focus_[i]->isVisibleTo(board_)) {
            continue;
        }
        const QPoint d = card_focus_[i]->geometry().center() - here;
        const int along = d.x() * dx + d.y() * dy;
        const int across = std::abs(dx != 0 ? d.y() : d.x());
        if (along <= 0) {
            continue;
        }
        const int score = along + 3 * across;
        if (best == nullptr || score < best_score) {
            best = card_focus_[i];
            best_score = score;
        }
    }
    if (best != nullptr) {
        best->setFocus(Qt::OtherFocusReason);
    }
}

void GameScreenWindow::apply_card_focus(QStringList& speech) {
    const GameView& v = model_.view();
    const RoundStage stage = model_.stage();
    const bool playing = stage != RoundStage::GameOver && stage != RoundStage::Reviewed &&
                         stage != RoundStage::Finished;
    // The zany answers keep their states' names after the answer too.
    const bool zany = stage == RoundStage::ZanyAsked || stage == RoundStage::ZanyAnswered;
    std::vector<CardFocus*> shown;
    for (int i = 0; i < 12; ++i) {
        const CardView& card = v.cards[i];
        CardFocus* focus = card_focus_[i];
        const bool on_board = playing && (card.image.visible || card.capsule_title.visible);
        if (!on_board) {
            set_visible(focus, false);
            continue;
        }
        QRect frame = to_rect(card.card_border_shape.rect);
        if (card.selection_frame.rect.width > 0) {
            frame = frame.united(to_rect(card.selection_frame.rect));
        }
        if (frame.isEmpty()) {
            frame = card.image.visible ? cards_[i].image->geometry()
                                       : cards_[i].capsule_title->geometry();
        }
        focus->set_card_rect(frame);
        // A text card reads as its text; a picture card does not give its state away.
        // The zany question's answers carry their state's name under the picture.
        QString name;
        if ((card.kind == CardKind::Text || zany) && card.capsule_title.visible) {
            name = from_cp1252(card.capsule_title.text);
        } else {
            name = QStringLiteral("Picture card %1").arg(i + 1);
            if (card.look == CardLook::Right) {
                name += QStringLiteral(", matched");
            } else if (card.look == CardLook::Wrong) {
                name += QStringLiteral(", not matched");
            }
        }
        QString state;
        switch (card.look) {
        case CardLook::Picked:
            state = QStringLiteral("picked");
            break;
        case CardLook::Right:
            state = QStringLiteral("matched");
            break;
        case CardLook::Wrong:
            state = QStringLiteral("not matched");
            break;
        default:
            break;
        }
        const bool changed =
            focus->accessibleName() != name || focus->accessibleDescription() != state;
        if (focus->accessibleName() != name) {
            focus->setAccessibleName(name);
        }
        if (focus->accessibleDescription() != state) {
            focus->setAccessibleDescription(state);
        }
        // Screen readers do not speak a change of name or description on the control they
        // are on, so the focused card's new state is said as a notification.
        if (changed && focus->hasFocus() && !state.isEmpty()) {
            // A judged picture card's name already carries its verdict.
            speech.push_back(name.endsWith(state) ? name : name + QStringLiteral(", ") + state);
        }
        set_visible(focus, true);
        shown.push_back(focus);
    }
    // Tab and Shift+Tab take the cards in reading order: left to right, top to bottom.
    std::stable_sort(shown.begin(), shown.end(), [](const CardFocus* a, const CardFocus* b) {
        const QPoint pa = a->geometry().center();
        const QPoint pb = b->geometry().center();
        return std::abs(pa.y() - pb.y()) > a->height() / 2 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (std::size_t k = 1; k < shown.size(); ++k) {
        QWidget::setTabOrder(shown[k - 1], shown[k]);
    }
}

// A screen reader does not speak a label that changes where it stands, nor always the one that
// appears beside a focus change, so what a player would see change is said by the announcer,
// in one notification, in reading order: the focused card's new state, a wrong zany answer's
// verdict, the new score, then an explanation or prompt that has appeared. A round starts on
// the bare caption "Score ", which is not an answer; the prompt the window opens with is said
// once the window is active (say_once_active).
void GameScreenWindow::say_changes(QStringList& speech) {
    const GameView& v = model_.view();
    const RoundStage stage = model_.stage();
    if (stage == RoundStage::ZanyAnswered && spoken_stage_ != RoundStage::ZanyAnswered &&
        v.big_red_x.visible) {
        QString chosen;
        QString answer;
        for (int k = 1; k <= 3; ++k) {
            const LabelView& title = v.cards[k + 3].capsule_title;
            if (model_.dealt().dealt_state[k] == model_.dealt().zany_state) {
                answer = from_cp1252(title.text);
            } else if (title.visible) {
                chosen = from_cp1252(title.text);
            }
        }
        speech.push_back(
            QStringLiteral("%1 is wrong. %2 is the correct answer").arg(chosen, answer));
    }
    spoken_stage_ = stage;

    QLabel* score = status_labels_[4];
    const QString score_text =
        !score->isHidden() && score->text() != QLatin1String("Score ")
            ? score->text() + QStringLiteral(", ") + status_labels_[5]->text()
            : QString();
    if (score_text != spoken_score_) {
        spoken_score_ = score_text;
        if (!score_text.isEmpty()) {
            speech.push_back(score_text);
        }
    }

    const auto newly_shown = [&speech](QLabel* label, QString& spoken, bool say) {
        const QString text = label->isHidden() ? QString() : label->text();
        if (text != spoken) {
            spoken = text;
            if (!text.isEmpty() && say) {
                speech.push_back(text);
            }
        }
    };
    newly_shown(zany_e_, spoken_explanation_, true);
    newly_shown(instruction_label_, spoken_instruction_, opening_said_);
    if (!speech.isEmpty()) {
        announcer_->say(as_sentences(speech));
    }
}

void GameScreenWindow::click_play_again() {
    ScreenId next = ScreenId::None;
    handle([this, &next] { next = model_.click_play_again(); });
    if (next == ScreenId::None) {
        return;
    }
    timer1_.stop();
    timer2_.stop();
    if (next == ScreenId::ScoreSummary) {
        // The game goes on to its summary either way; the player learns that it did not count.
        tell_if_not_recorded(context_.services.messages, model_.last_record());
    }
    // The next window opens over this one before this one closes, so that no moment passes
    // without a game window between two rounds. The next screen's opening steps clear
    // switching_screens; this close is still the program's own and asks nothing.
    ScreenContext& context = context_;
    context.navigator.open(next);
    const bool opened_with = context.state.switching_screens;
    context.state.switching_screens = true;
    close();
    context.state.switching_screens = opened_with;
}

void GameScreenWindow::timer1_tick() {
    handle([this] { model_.timer1_tick(); });
}

void GameScreenWindow::timer2_tick() {
    handle([this] { model_.timer2_tick(); });
}

void GameScreenWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window's frame is known once it is shown; the place counts the whole window.
    if (!placed_with_frame_) {
        placed_with_frame_ = true;
        centre_on_screen(this);
    }
}

void GameScreenWindow::closeEvent(QCloseEvent* event) {
    menu_bar_->handle_close_event(event);
    if (event->isAccepted()) {
        timer1_.stop();
        timer2_.stop();
    }
}

QRect GameScreenWindow::continue_place() const {
    return QRect(612, 246, 132, 34);
}

QRect GameScreenWindow::play_again_place() const {
    return QRect(640, 5, 134, 26);
}

QPoint GameScreenWindow::reward_place(const QSize&, const LabelView& view) const {
    return QPoint(static_cast<int>(std::lround(view.rect.left)),
                  static_cast<int>(std::lround(view.rect.top)));
}

void GameScreenWindow::apply_control(QWidget* widget, const ControlView& view) {
    set_geometry(widget, to_rect(view.rect));
    set_visible(widget, view.visible);
}

void GameScreenWindow::apply_label(QLabel* label, const LabelView& view,
                                   const std::function<QPoint(const QSize&)>& own_place) {
    if (!view.visible) {
        set_visible(label, false);
        return;
    }
    // The view is rendered after every click and tick; only what changed reaches the label.
    Shown& shown = shown_[label];
    bool resized = false;
    if (!shown.font || *shown.font != view.font) {
        label->setFont(to_font(view.font, font_scale_));
        shown.font = view.font;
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
        }
        const QSize size = shown.size_hint;
        const QPoint at = own_place ? own_place(size)
                                    : QPoint(static_cast<int>(std::lround(view.rect.left)),
                                             static_cast<int>(std::lround(view.rect.top)));
        set_geometry(label, QRect(at, size));
    } else {
        QRect rect = to_rect(view.rect);
        if (own_place) {
            rect.moveTopLeft(own_place(rect.size()));
        }
        set_geometry(label, rect);
    }
    set_visible(label, true);
}

void GameScreenWindow::apply_picture(ClickLabel* picture, const PictureView& view) {
    if (!view.visible) {
        set_visible(picture, false);
        return;
    }
    std::string& shown = picture_shown_[picture];
    QPixmap pixmap;
    if (!view.file.empty()) {
        auto found = pictures_.find(view.file);
        if (found == pictures_.end()) {
            found = pictures_.emplace(view.file, load_picture(view.file)).first;
        }
        pixmap = found->second;
    }
    if (shown != view.file) {
        if (pixmap.isNull()) {
            picture->clear();
        } else {
            picture->setPixmap(pixmap);
        }
        shown = view.file;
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
    QRect rect = to_rect(view.rect);
    if (!view.stretch && !pixmap.isNull()) {
        rect.setSize(pixmap.size() + QSize(2 * border, 2 * border));
    }
    set_geometry(picture, rect);
    set_visible(picture, true);
}

void GameScreenWindow::apply_shape(ShapeWidget* shape, const ShapeView& view) {
    if (!view.visible) {
        set_visible(shape, false);
        return;
    }
    ShapeWidget::Look look;
    look.oval = view.kind == ShapeKind::Oval;
    look.outline = view.outline;
    look.line_width = view.line_width;
    look.line = to_colour(view.line);
    look.filled = view.filled;
    look.fill = to_colour(view.fill);
    shape->set_look(look);
    shape->set_shape_rect(to_rect(view.rect));
    set_visible(shape, true);
}

void GameScreenWindow::apply_button(QPushButton* button, const ButtonView& view,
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
        button->setFont(to_font(view.font, font_scale_));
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
    set_geometry(button, own_place ? *own_place : to_rect(view.rect));
    const bool appears = !button->isVisibleTo(board_);
    set_visible(button, true);
    // The way on (Continue, the next round, Go Back) takes the keyboard when it appears.
    if (appears &&
        (button == continue_command_ || button == play_again_command_ || button == command_off_)) {
        button->setFocus(Qt::OtherFocusReason);
        way_on_took_focus_ = true;
    }
}

void GameScreenWindow::apply_essay_box(int index, const EssayBoxView& view) {
    RichTextBox* box = fact_list_rich_[index];
    if (!view.visible) {
        set_visible(box, false);
        // Every opening rebuilds the text and places the caret again, even for the essay
        // shown last, whose caret the player may have moved.
        essay_shown_[index] = EssayShown{};
        return;
    }
    set_geometry(box, to_rect(view.rect));
    // The game gives its right margin as the width of the text from the box's left edge.
    const int margin = box->width() - static_cast<int>(std::lround(view.right_margin));
    EssayShown& shown = essay_shown_[index];
    if (shown.margin != margin) {
        box->set_right_margin(margin);
        shown.margin = margin;
    }
    if (box->back_colour() != to_colour(view.back)) {
        box->set_back_colour(to_colour(view.back));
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

void GameScreenWindow::apply_stacking() {
    // The status bar is a strip that holds its labels, and nothing the game lays over the
    // board reaches in front of it (the review's columns run on below the window's edge).
    auto layer = [this](QWidget* widget) {
        return widget == status_strip_ || std::find(status_labels_.begin(), status_labels_.end(),
                                                    widget) != status_labels_.end()
                   ? 1
                   : 0;
    };
    std::vector<std::size_t> order(stacked_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int la = layer(stacked_[a].first);
        const int lb = layer(stacked_[b].first);
        if (la != lb) {
            return la < lb;
        }
        return stacked_[a].second->z < stacked_[b].second->z;
    });
    std::vector<QWidget*> widgets;
    widgets.reserve(order.size());
    for (std::size_t i : order) {
        widgets.push_back(stacked_[i].first);
    }
    if (widgets == stacking_applied_) {
        return;
    }
    for (QWidget* widget : widgets) {
        widget->raise();
    }
    // The cards' focus stops stay over everything, so that the focus outline always shows.
    for (CardFocus* focus : card_focus_) {
        focus->raise();
    }
    stacking_applied_ = std::move(widgets);
}

void GameScreenWindow::keep_text_clear_of_pictures() {
    // Where a picture in front covers only a narrow strip along a label's right edge (the
    // second picture of a review row does), the label wraps its text short of the picture
    // rather than losing the ends of its words under it.
    constexpr int narrow = 20;
    for (int i = 0; i < 12; ++i) {
        ClickLabel* label = cards_[i].capsule_title;
        int margin = 0;
        if (label->isVisible() && label->wordWrap()) {
            const QRect text = label->geometry();
            for (int j = 0; j < 12; ++j) {
                ClickLabel* picture = cards_[j].image;
                if (!picture->isVisible() || stacked_[cards_[j].image_stack].second->z <
                                                 stacked_[cards_[i].title_stack].second->z) {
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

void GameScreenWindow::render() {
    const GameView& v = model_.view();
    const QString caption = from_cp1252(v.window_caption);
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }

    for (int i = 0; i < 12; ++i) {
        const CardView& card = v.cards[i];
        const ReviewParts review = review_parts(v.review, i);
        const ShapeView& frame = review.frame ? *review.frame : card.selection_frame;
        const LabelView& title = review.label ? *review.label : card.capsule_title;
        const PictureView& image = review.picture ? *review.picture : card.image;
        CardWidgets& w = cards_[i];
        stacked_[w.frame_stack].second = &frame;
        stacked_[w.title_stack].second = &title;
        stacked_[w.image_stack].second = &image;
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
        apply_button(correct_choice_[i], v.correct_choice[i]);
        apply_essay_box(i, v.fact_list_rich[i]);
    }
    for (int i = 0; i < 6; ++i) {
        apply_button(command_facts_[i], v.command_facts[i]);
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
    apply_shape(fact_list_background_, panel_frame);
    apply_button(command_off_, v.command_off);
    apply_button(continue_command_, v.continue_command,
                 v.continue_command.rect.width > 0 ? std::nullopt
                                                   : std::optional<QRect>(continue_place()));
    apply_button(play_again_command_, v.play_again_command,
                 v.play_again_command.rect.width > 0 ? std::nullopt
                                                     : std::optional<QRect>(play_again_place()));

    apply_label(instruction_label_, v.instruction_label);
    apply_label(zany_label_, v.zany_label);
    apply_label(zany_q_, v.zany_q);
    apply_label(zany_e_, v.zany_e);
    apply_shape(correct_circle_shape_, v.correct_circle_shape);
    apply_control(big_red_x_, v.big_red_x);
    apply_label(reward_, v.reward,
                [this, &v](const QSize& size) { return reward_place(size, v.reward); });
    apply_label(one_hundred_percent_, v.one_hundred_percent);
    apply_label(game_over_, v.game_over);

    apply_control(status_strip_, v.status_strip);
    const std::array<const LabelView*, 6> status = {
        &v.game_level_label,  &v.problem_number_label, &v.average_score_label,
        &v.time_status_bonus, &v.score_status_label,   &v.total_game_score_label};
    for (int i = 0; i < 6; ++i) {
        apply_label(status_labels_[i], *status[i]);
    }
    keep_text_clear_of_pictures();
    apply_stacking();
    QStringList speech;
    apply_card_focus(speech);
    say_changes(speech);

    // Frames, panels and the status bar take no pointer of their own; in the review they show
    // the not-allowed pointer like every other control there that does not act.
    const bool reviewed = board_at_rest(v.stage);
    if (board_->testAttribute(Qt::WA_SetCursor) != reviewed) {
        if (reviewed) {
            board_->setCursor(no_drop_cursor());
        } else {
            board_->unsetCursor();
        }
    }
}

} // namespace tallaroo
