#include "GameScreenWindow.h"

#include "BoardFocus.h"
#include "CardFocus.h"
#include "GameModel.h"
#include "GameNarrator.h"
#include "GameRenderer.h"
#include "GameWidgets.h"
#include "ScreenShapes.h"
#include "state/GameState.h"
#include "ui/Accessibility.h"
#include "ui/PlayMenuBar.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace tallaroo {

namespace {

constexpr int board_width = 780;
constexpr int board_height = 515;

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
    const double font_scale = board_->logicalDpiY() > 0 ? 96.0 / board_->logicalDpiY() : 1.0;

    widgets_ = std::make_unique<GameWidgets>(build_game_widgets(board_, model_.view(), font_scale));
    renderer_ = std::make_unique<GameRenderer>(*widgets_, board_, font_scale);
    focus_ = std::make_unique<BoardFocus>(*widgets_, board_, context_.state);
    renderer_->describe_picture = [this](const std::string& file) {
        return picture_description(context_.state, file);
    };
    renderer_->state_name = [this](int t) {
        return t >= 1 && t <= max_states ? from_cp1252(context_.state.state_name[t]) : QString();
    };
    narrator_ = std::make_unique<GameNarrator>(*widgets_->announcer);
    narrator_->say_once_active(this);
    connect_widgets();

    timer1_.setInterval(100);
    timer2_.setInterval(200);
    connect(&timer1_, &QTimer::timeout, this, [this] { timer1_tick(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { timer2_tick(); });
}

GameScreenWindow::~GameScreenWindow() = default;

const GameView& GameScreenWindow::view() const {
    return model_.view();
}

void GameScreenWindow::connect_widgets() {
    GameWidgets& w = *widgets_;
    for (int i = 0; i < 12; ++i) {
        ClickLabel* title = w.cards[i].capsule_title;
        title->on_click = [this, i, title] { click_card_control(i, title); };
        ClickLabel* image = w.cards[i].image;
        image->on_click = [this, i, image] { click_card_control(i, image); };
        w.card_focus[i]->on_activate = [this, i] { activate_card(i); };
        w.card_focus[i]->on_move = [this, i](int dx, int dy) { focus_->move(i, dx, dy); };
    }
    for (int i = 0; i < 6; ++i) {
        connect(w.command_facts[i], &QPushButton::clicked, this,
                [this, i] { handle([this, i] { model_.click_essay_button(i); }); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(w.correct_choice[i], &QPushButton::clicked, this,
                [this, i] { handle([this, i] { model_.click_name_button(i); }); });
    }
    connect(w.command_off, &QPushButton::clicked, this,
            [this] { handle([this] { model_.click_go_back(); }); });
    connect(w.zany_continue_command, &QPushButton::clicked, this,
            [this] { handle([this] { model_.click_zany_continue(); }); });
    connect(w.review_continue_command, &QPushButton::clicked, this,
            [this] { click_review_continue(); });
}

void GameScreenWindow::run_opening_steps() {
    model_.open_round();
    menu_bar_->update_check_marks();
    render();
    // A round the keyboard opened starts with its first card marked.
    if (CardFocus::keyboard_in_use()) {
        focus_->focus_first();
    }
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
    const QPoint was = focus_->centre(index);
    renderer_->way_on_took_focus = false;
    handle([this, index] { model_.click_card(index); });
    // A card that leaves the board hands the focus to the card nearest to it, unless the way
    // on (Continue after the zany answer) has just taken it.
    if (!focus_->on_board(index) && !renderer_->way_on_took_focus) {
        focus_->focus_nearest(was);
    }
}

void GameScreenWindow::click_review_continue() {
    ScreenId next = ScreenId::None;
    handle([this, &next] { next = model_.click_review_continue(); });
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

bool GameScreenWindow::event(QEvent* event) {
    if (event->type() == scale_changed_event() && renderer_ != nullptr) {
        widgets_->status_strip->setPixmap(status_strip_for(widgets_->status_strip));
        render();
    }
    return QWidget::event(event);
}

QRect GameScreenWindow::reward_box() const {
    // While the zany question is on the board, the banner stands right of the circled card
    // (whose circle ends at 220), below the question and above "Continue" and the answer.
    const RoundStage stage = view().stage;
    if (stage != RoundStage::ZanyAsked && stage != RoundStage::ZanyAnswered) {
        return QRect();
    }
    // A long question reaches further down than the circle's top: the box starts below its
    // last line then.
    const QLabel* question = widgets_->zany_q;
    const double f = scale_of(question);
    const int text_bottom = static_cast<int>(
        std::ceil((question->y() + question->heightForWidth(question->width())) / f));
    const int top = std::max(146, text_bottom + 6);
    return QRect(228, top, board_width - 6 - 228, zany_continue_place().top() - 2 - top);
}

QSize GameScreenWindow::board_design_size() const {
    return QSize(board_width, board_height);
}

void GameScreenWindow::closeEvent(QCloseEvent* event) {
    menu_bar_->handle_close_event(event);
    if (event->isAccepted()) {
        timer1_.stop();
        timer2_.stop();
    }
}

QRect GameScreenWindow::zany_continue_place() const {
    return QRect(612, 246, 132, 34);
}

QRect GameScreenWindow::review_continue_place() const {
    return QRect(640, 5, 134, 26);
}

QPoint GameScreenWindow::reward_place(const QSize&, const LabelView& view) const {
    return QPoint(static_cast<int>(std::lround(view.rect.left)),
                  static_cast<int>(std::lround(view.rect.top)));
}

void GameScreenWindow::render() {
    const GameView& v = model_.view();
    const QString caption = from_cp1252(v.window_caption);
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    ScreenPlaces places;
    places.zany_continue_place = zany_continue_place();
    places.review_continue_place = review_continue_place();
    places.reward_place = [this, &v](const QSize& size) { return reward_place(size, v.reward); };
    places.reward_box = reward_box();
    renderer_->render(v, places);
    QStringList speech;
    focus_->apply(v, speech);
    narrator_->say_changes(v, model_.dealt(), speech);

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

#include "moc_GameScreenWindow.cpp"
