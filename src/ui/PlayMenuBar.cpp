/*
 * Builds the menus from the tables in PlayMenus and carries out each choice on the shared
 * GameState and the Navigator. Level and Subject choices write the state first, then go through
 * switch_to_level_screen, which closes the current screen and opens the one for the stored level.
 * Closing passes control back into the screen's close event, and handle_close_event decides there
 * whether to ask, so a close by the program must raise its flag before calling close(). The free
 * function at the end puts a bar and a client area into a window.
 */
#include "PlayMenuBar.h"

#include "Accessibility.h"
#include "PlayMenus.h"
#include "WindowScale.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace tallaroo {

namespace {

QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

} // namespace

PlayMenuBar::PlayMenuBar(ScreenId kind, PlayContext context, QWidget* screen, Hooks hooks)
    : QMenuBar(screen), kind_(kind), context_(context), screen_(screen), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("menu_bar"));
    open_menus_on_f10(this, screen);
    const PlayMenuNames names = play_menu_names(kind);

    QMenu* level_menu = addMenu(QString::fromLatin1(names.level_title));
    level_menu->setObjectName(QStringLiteral("level_m"));
    for (int e = 0; e < level_entry_count; ++e) {
        QAction* entry = level_menu->addAction(QString::fromLatin1(level_entry_caption(kind, e)));
        entry->setObjectName(indexed("level_menu", e));
        entry->setCheckable(true);
        // Connected to triggered, which setChecked does not emit, so update_check_marks can move
        // the marks without starting a screen switch.
        connect(entry, &QAction::triggered, this, [this, e] { choose_level(e); });
        levels_[e] = entry;
    }

    QMenu* subject_menu = addMenu(QString::fromLatin1(names.subject_title));
    subject_menu->setObjectName(QStringLiteral("subject_m"));
    for (int k = 0; k < subject_entry_count; ++k) {
        QAction* entry =
            subject_menu->addAction(QString::fromLatin1(subject_entry_caption(kind, k)));
        entry->setObjectName(indexed("subject_menu", k));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, k] { choose_subject(k); });
        subjects_[k] = entry;
    }

    QMenu* settings_menu = addMenu(QString::fromLatin1(names.settings_title));
    settings_menu->setObjectName(QString::fromLatin1(names.settings_name));
    QMenu* sound_menu = settings_menu->addMenu(QStringLiteral("Sound"));
    sound_menu->setObjectName(QString::fromLatin1(names.sound_name));
    for (int i = 0; i < 2; ++i) {
        QAction* entry =
            sound_menu->addAction(i == 0 ? QStringLiteral("On") : QStringLiteral("Off"));
        entry->setObjectName(indexed(names.sound_entry_name, i));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, i] { choose_sound(i == 0); });
        sounds_[i] = entry;
    }

    QMenu* help_menu = addMenu(QString::fromLatin1(names.help_title));
    help_menu->setObjectName(QString::fromLatin1(names.help_name));
    for (const PlayHelpEntry& h : play_help_entries(kind)) {
        QAction* entry = help_menu->addAction(QString::fromLatin1(h.caption));
        entry->setObjectName(QString::fromLatin1(h.name));
        // Copied out because the array from play_help_entries is a temporary that dies with the
        // loop, while the lambda lives on with the entry.
        const int topic = h.topic;
        connect(entry, &QAction::triggered, this, [this, topic] { choose_help(topic); });
    }
    // F1 does what the screen's own help entry does.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), screen);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { choose_help(f1_help_topic(kind_)); });
    QAction* about = help_menu->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("about_menu"));
    connect(about, &QAction::triggered, this, [this] { context_.navigator.open(ScreenId::About); });

    // A menu title without entries: choosing it is the action itself.
    QAction* exit = addAction(QStringLiteral("Exit"));
    exit->setObjectName(QString::fromLatin1(names.exit_name));
    connect(exit, &QAction::triggered, this, &PlayMenuBar::choose_exit);
}

// Entry numbers run one ahead of level numbers: level -1 checks entry 0 and level 3 checks entry
// 4. Subjects map directly. A stored value that matches no entry leaves that menu without a mark.
void PlayMenuBar::update_check_marks() {
    const GameState& state = context_.state;
    sounds_[0]->setChecked(state.sound_on);
    sounds_[1]->setChecked(!state.sound_on);
    for (int e = 0; e < level_entry_count; ++e) {
        levels_[e]->setChecked(e == state.level_number + 1);
    }
    for (int k = 0; k < subject_entry_count; ++k) {
        subjects_[k]->setChecked(k == state.subject_index);
    }
}

// The index goes straight into the array, here and in the two accessors below, so the caller must
// keep it in range.
QAction* PlayMenuBar::level_entry(int index) const {
    return levels_[index];
}
QAction* PlayMenuBar::subject_entry(int index) const {
    return subjects_[index];
}
QAction* PlayMenuBar::sound_entry(int index) const {
    return sounds_[index];
}

// Must run before screen_->close(), because the close event arrives during that call and
// user_close_asks reads the flag raised here.
void PlayMenuBar::set_program_closing_flag(bool for_exit) {
    switch (program_close_mark(kind_, for_exit)) {
    case CloseMark::ScreenOwnFlag:
        // Screens may leave the hook empty, and calling an empty std::function throws.
        if (hooks_.set_closing_by_program) {
            hooks_.set_closing_by_program(true);
        }
        break;
    case CloseMark::SwitchingScreens:
        context_.state.switching_screens = true;
        break;
    case CloseMark::None:
        break;
    }
}

// Needs the new level already in the state, since screen_for_level reads it last. The bar is a
// child of the screen and still uses context_ after close(), so the screen must not be destroyed
// inside that call; Qt's own delete-on-close puts deletion off until later.
void PlayMenuBar::switch_to_level_screen() {
    if (hooks_.clear_running_values) {
        hooks_.clear_running_values();
    }
    set_program_closing_flag(false);
    screen_->close();
    context_.navigator.open(screen_for_level(context_.state.level_number));
}

// Entry 4 stores level 3, and entry 0 stores -1. Picking the level already in play also resets the
// rounds and opens its screen anew.
void PlayMenuBar::choose_level(int entry) {
    context_.state.level_number = entry - 1;
    context_.state.rounds_played = 0;
    switch_to_level_screen();
}

// The level stays as it is, so the screen for the same level opens again with the new subject.
void PlayMenuBar::choose_subject(int subject) {
    context_.state.subject_index = subject;
    context_.state.rounds_played = 0;
    switch_to_level_screen();
}

void PlayMenuBar::choose_sound(bool on) {
    context_.state.sound_on = on;
    // The two entries share no action group and Qt toggles only the one clicked. Setting both
    // keeps exactly one checked; otherwise clicking On while it is on would clear its mark.
    sounds_[0]->setChecked(on);
    sounds_[1]->setChecked(!on);
}

// The topic is stored between closing the old help and opening the new, so it is in the state by
// the time the help screen opens.
void PlayMenuBar::choose_help(int topic) {
    context_.navigator.close_help();
    context_.state.help_topic = topic;
    if (help_marks_switching(kind_)) {
        context_.state.switching_screens = true;
    }
    context_.navigator.open(ScreenId::Help);
}

void PlayMenuBar::choose_exit() {
    if (!ask_quit(context_.messages)) {
        return;
    }
    // Raised only after a Yes, so that the close event does not put the question a second time. A
    // No returns above with the state and the screen untouched.
    set_program_closing_flag(true);
    screen_->close();
    context_.navigator.open(ScreenId::Goodbye);
}

// A close that needs no question is accepted without opening anything, because the program's own
// paths open the next screen themselves after close(). When the user agrees to quit, the goodbye
// screen has to be opened here. Ignoring the event keeps the window open.
void PlayMenuBar::handle_close_event(QCloseEvent* event) {
    // Without the hook the flag counts as not set.
    const bool own_flag = hooks_.closing_by_program && hooks_.closing_by_program();
    if (!user_close_asks(kind_, context_.state.switching_screens, own_flag)) {
        event->accept();
        return;
    }
    if (ask_quit(context_.messages)) {
        context_.navigator.open(ScreenId::Goodbye);
        event->accept();
    } else {
        event->ignore();
    }
}

namespace {

// The client area paints its colour itself rather than through a palette of its own: such a
// palette would pass to every button and scroll bar on it, and the style caches their
// painting under keys that hold the palette's identity. Each window's palette is new, and
// the pixmap cache never forgets a key, so every round and question would leave some 16 kB
// behind for good.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, const QColor& back) : QWidget(parent), back_(back) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // Without a back colour the QColor is invalid and nothing is painted, so the window's own
        // background shows through.
        if (back_.isValid()) {
            QPainter(this).fillRect(event->rect(), back_);
        }
    }

private:
    QColor back_;
};

} // namespace

// The client area is a child of the window, which deletes it; the returned pointer is for adding
// contents.
QWidget* add_play_client_area(QWidget* window, PlayMenuBar* menu_bar, const QString& name,
                              QSize size, const QColor& back) {
    auto* client = new ClientArea(window, back);
    client->setObjectName(name);
    set_design_fixed_size(client, size);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_bar);
    layout->addWidget(client);
    // Holds the window at the layout's size hint, so it follows a change in the size of its
    // contents and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The menu bar's height is measured before its font is scaled: the designed height.
    const QSize design(size.width(), size.height() + menu_bar->sizeHint().height());
    // For example, a client area of 640 by 400 under a bar 21 high gives a design size of 640 by
    // 421.
    init_laid_out_window_scale(window, design, WindowRole::Main);
    return client;
}

} // namespace tallaroo

#include "moc_PlayMenuBar.cpp"
