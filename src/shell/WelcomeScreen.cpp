#include "WelcomeScreen.h"

#include "SplashPicture.h"
#include "platform/MessageBoxes.h"
#include "state/ScreenId.h"
#include "ui/Accessibility.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>
#include <array>

namespace tallaroo {

namespace {
// The same size as the splash window, so the shared splash picture fits without distortion.
constexpr int picture_width = 536;
constexpr int picture_height = 284;

const char* const white_text = "color: white; background: transparent;";
} // namespace

WelcomeScreen::WelcomeScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("welcome_form"));
    setWindowTitle(QStringLiteral(" Welcome to Tallaroo !"));

    menu_bar_ = new QMenuBar(this);
    open_menus_on_f10(menu_bar_, this);
    menu_bar_->setObjectName(QStringLiteral("welcome_menu_bar"));
    QMenu* help = menu_bar_->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("help_grand_menu"));
    struct Entry {
        const char* caption;
        int topic;
    };
    const std::array<Entry, 4> entries = {
        {{"Game Instructions", 0}, {"Game Features", 2}, {"Game Scoring", 1}, {"IQ Test", 3}}};
    for (int i = 0; i < 4; ++i) {
        QAction* action = help->addAction(QString::fromLatin1(entries[i].caption));
        action->setObjectName(QStringLiteral("help_menu_%1").arg(i));
        const int topic = entries[i].topic;
        connect(action, &QAction::triggered, this, [this, topic] { choose_help(topic); });
    }
    // F1 opens the instructions, as "Game Instructions" does.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { choose_help(0); });
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("about_menu"));
    connect(about, &QAction::triggered, this, [this] { context_.navigator.open(ScreenId::About); });
    QAction* exit = menu_bar_->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("exit_menu"));
    connect(exit, &QAction::triggered, this, &WelcomeScreen::exit_chosen);

    const int top = menu_bar_->sizeHint().height();
    menu_top_ = top;
    init_window_scale(this, QSize(picture_width, top + picture_height), WindowRole::Main);
    place(menu_bar_, 0, 0, picture_width, top);

    auto* welcome = new_label(
        QStringLiteral("Welcome to Tallaroo ") + from_cp1252(context_.state.player_name), this);
    welcome->setObjectName(QStringLiteral("welcome_label"));
    QFont greeting = make_font(QStringLiteral("Comic Sans MS"), 14.25, true);
    set_design_font(welcome, greeting);
    welcome->setStyleSheet(QString::fromLatin1(white_text));
    welcome->setAlignment(Qt::AlignCenter);
    // A long name wraps onto a second line above the choices rather than being cut off, and
    // where larger interface fonts need a third, the greeting is drawn smaller instead.
    welcome->setWordWrap(true);
    place(welcome, 10, top + 4, picture_width - 20, 66);
    while (welcome->heightForWidth(welcome->width()) > welcome->height() &&
           greeting.pointSizeF() > 8) {
        greeting.setPointSizeF(greeting.pointSizeF() - 0.75);
        set_design_font(welcome, greeting);
    }

    auto* pick = new_label(QStringLiteral("Pick One:"), this);
    pick->setObjectName(QStringLiteral("Label1"));
    set_design_font(pick, make_font(QStringLiteral("Arial"), 12, true));
    pick->setStyleSheet(QString::fromLatin1(white_text));
    place(pick, 150, top + 78, 240, 24);

    const std::array<const char*, 3> choices = {
        "Study by reading states essays", "Play Tallaroo Game (Level One)", "Take States IQ Test"};
    auto* group = new QButtonGroup(this);
    // A choice opens its screen at once, so the group need not keep one checked.
    group->setExclusive(false);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(choices[i]), this);
        option->setObjectName(QStringLiteral("activity_optionbutton_%1").arg(i));
        set_design_font(option, make_font(QStringLiteral("Arial"), 11, true));
        // The stock indicator is dark and vanishes on the dark picture, so it gets a light ring.
        set_design_style(
            option,
            QStringLiteral(
                "QRadioButton { color: white; background: transparent; }"
                "QRadioButton::indicator { width: 12px; height: 12px; border: 2px solid white; "
                "border-radius: 8px; background: #0a1f40; }"
                "QRadioButton::indicator:checked { background: #ffd21f; }"));
        place(option, 170, top + 108 + i * 32, 300, 28);
        option->setChecked(false);
        set_clickable(option, true);
        group->addButton(option, i);
        // Every choice is a Tab stop of its own, and the arrows only move between them: a
        // choice opens its screen at once, so only Space or Enter makes it.
        option->installEventFilter(this);
        options_[i] = option;
    }
    connect(group, &QButtonGroup::idClicked, this, &WelcomeScreen::choose_activity);

    auto* more = new_label(QStringLiteral("To learn more please access the help menus "), this);
    more->setObjectName(QStringLiteral("Label4"));
    set_design_font(more, make_font(QStringLiteral("Arial"), 10));
    more->setStyleSheet(QString::fromLatin1(white_text));
    more->setAlignment(Qt::AlignCenter);
    place(more, 10, top + 226, picture_width - 20, 22);

    centre_on_screen(this);
}

// Handles Tab, arrow and Enter keys for the three choices. Returning true swallows the key, so the
// radio button never applies its own handling; Space and all other keys go on to it unchanged.
bool WelcomeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key_event = static_cast<QKeyEvent*>(event);
    const int key = key_event->key();
    for (int i = 0; i < 3; ++i) {
        if (watched != options_[i]) {
            continue;
        }
        // The three choices are the screen's only Tab stops: Tab and Shift+Tab go round them.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Shift+Tab usually arrives as Key_Backtab, but Tab with the Shift modifier counts as
            // backwards too.
            const bool back = key == Qt::Key_Backtab || key_event->modifiers() & Qt::ShiftModifier;
            // Going back adds 2 instead of subtracting 1, which keeps the remainder from being
            // negative: from choice 0, (0 + 2) % 3 gives 2, and forwards from choice 2, (2 + 1) %
            // 3 gives 0.
            options_[(i + (back ? 2 : 1)) % 3]->setFocus(back ? Qt::BacktabFocusReason
                                                              : Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down ||
            key == Qt::Key_Right) {
            const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
            const int to = i + step;
            // Unlike Tab, the arrows stop at the ends. The key is swallowed even there, since a
            // radio button's own arrow handling could also select its neighbour.
            if (to >= 0 && to < 3) {
                options_[to]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A click in code takes the same path as the mouse: the group emits idClicked and
            // choose_activity runs.
            options_[i]->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WelcomeScreen::choose_activity(int index) {
    GameState& state = context_.state;
    // Zero rounds makes the study screen begin at page 1, and subject 0 stands for All States.
    state.rounds_played = 0;
    state.subject_index = 0;
    // Must be set before close(), or this window's closing would not count as a switch between
    // screens.
    state.switching_screens = true;
    close();
    // Choice 0 gives level 0 (study), 1 gives level 1 (three objects) and 2 gives level -1 (IQ
    // test), as screen_for_level maps them.
    static constexpr std::array<int, 3> levels = {0, 1, -1};
    if (index < 0 || index > 2) {
        return;
    }
    state.level_number = levels[index];
    context_.navigator.open(screen_for_level(state.level_number));
}

void WelcomeScreen::choose_help(int topic) {
    // Unlike the play screens this does not close an open help screen: that one stays on its
    // topic and only comes to the front.
    context_.state.help_topic = topic;
    context_.navigator.open(ScreenId::Help);
}

void WelcomeScreen::exit_chosen() {
    // Goodbye opens only after the player confirms; otherwise this screen stays as it was.
    if (ask_quit(context_.services.messages)) {
        context_.navigator.open(ScreenId::Goodbye);
    }
}

void WelcomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int top = menu_top_;
    p.drawPixmap(window_rect(this, QRect(0, top, picture_width, picture_height)),
                 splash_picture_for(this));
    // A soft shade behind the choices keeps the white writing easy to read on the map.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(4, 16, 40, 150));
    const double f = scale_of(this);
    p.drawRoundedRect(window_rect(this, QRect(140, top + 72, 320, 146)), 10 * f, 10 * f);
}

} // namespace tallaroo

#include "moc_WelcomeScreen.cpp"
