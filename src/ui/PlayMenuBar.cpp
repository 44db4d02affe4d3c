#include "PlayMenuBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

namespace tallaroo {

namespace {

struct MenuNames {
    const char* level_title;
    const char* subject_title;
    const char* settings_name;
    const char* settings_title;
    const char* sound_name;
    const char* sound_entry_name;
    const char* help_name;
    const char* help_title;
    const char* scoring_name;
    const char* exit_name;
    const char* iq_entry_caption;
};

MenuNames names_for(ScreenId kind) {
    switch (kind) {
    case ScreenId::ThreeObject:
    case ScreenId::Study:
        return {"Level ",
                "Subject ",
                "settings_m",
                "Settings ",
                "sound_m",
                "sound_menu",
                "help_m",
                "Help ",
                "scoring_menu",
                "exit_menu",
                "IQ Test - Answer 20 Questions"};
    case ScreenId::SixObject:
        return {"Level",
                "Subject",
                "settings_m",
                "Settings",
                "sound_m",
                "sound_menu",
                "help_m",
                "Help",
                "scoring_menu",
                "exit_menu",
                "IQ Test - 20 Questions"};
    case ScreenId::IqTest:
        return {"Level",
                "Subject",
                "settings_m",
                "Settings",
                "sound_m",
                "sound_menu",
                "help_m",
                "Help",
                "scoring_menu",
                "exit_menu",
                "IQ Test - Answer 20 multiple-choice questions"};
    case ScreenId::ScoreSummary:
    default:
        break;
    }
    return {"Level",        "Subject Area",       "settings_menu", "Settings",
            "sound_menu",   "sound_control_menu", "Help_menu",     "Help",
            "Scoring_menu", "Exit_menu",          "IQ Test"};
}

constexpr std::array<const char*, 8> game_level_captions = {
    "Level S - Study State Essays",
    "Level 1 - Match 3 pictures to names",
    "Level 2 - Match 3 pictures with names to clues",
    "Level 3 - Match 3 pictures to clues",
    "Level 4 - Match 6 pictures with names to clues",
    "Level 5 - Match 6 pictures to clues",
    "Level 6 - Match 3 clues to 3 different clues, then select name",
    "Level 7- Match 6 clues to 6 different clues, then select name",
};

QString subject_caption(ScreenId kind, int index) {
    switch (index) {
    case 0:
        return QStringLiteral("All States");
    case 1:
        return QStringLiteral("New England and Middle Atlantic States");
    case 2:
        return QStringLiteral("South Atlantic States");
    case 3:
        return QStringLiteral("South Central States");
    case 4:
        return kind == ScreenId::Study ? QStringLiteral("North Central States Part One")
                                       : QStringLiteral("North Central  States Part One");
    case 5:
        return kind == ScreenId::Study ? QStringLiteral("North Central States Part Two")
                                       : QStringLiteral("North Central  States Part Two");
    case 6:
        return QStringLiteral("Rocky Mountain States");
    default:
        return QStringLiteral("Pacific States and Southwestern States");
    }
}

QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

} // namespace

PlayMenuBar::PlayMenuBar(ScreenId kind, PlayContext context, QWidget* screen, Hooks hooks)
    : QMenuBar(screen), kind_(kind), context_(context), screen_(screen), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("menu_bar"));
    const MenuNames names = names_for(kind);

    QMenu* level_menu = addMenu(QString::fromLatin1(names.level_title));
    level_menu->setObjectName(QStringLiteral("level_m"));
    for (int e = 0; e < 9; ++e) {
        const QString caption = e == 0 ? QString::fromLatin1(names.iq_entry_caption)
                                       : QString::fromLatin1(game_level_captions[e - 1]);
        QAction* entry = level_menu->addAction(caption);
        entry->setObjectName(indexed("level_menu", e));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, e] { choose_level(e); });
        levels_[e] = entry;
    }

    QMenu* subject_menu = addMenu(QString::fromLatin1(names.subject_title));
    subject_menu->setObjectName(QStringLiteral("subject_m"));
    for (int k = 0; k < 8; ++k) {
        QAction* entry = subject_menu->addAction(subject_caption(kind, k));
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
    struct HelpEntry {
        const char* name;
        const char* caption;
        int topic;
    };
    const std::array<HelpEntry, 4> help_entries = {{
        {"instructions_menu", "Game Instructions", 0},
        {"features_menu", "Game Features", 2},
        {names.scoring_name, "Game Scoring", 1},
        {"iq_test_menu", "IQ Test", 3},
    }};
    for (const HelpEntry& h : help_entries) {
        QAction* entry = help_menu->addAction(QString::fromLatin1(h.caption));
        entry->setObjectName(QString::fromLatin1(h.name));
        const int topic = h.topic;
        connect(entry, &QAction::triggered, this, [this, topic] { choose_help(topic); });
    }
    QAction* about = help_menu->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("about_menu"));
    connect(about, &QAction::triggered, this, [this] { context_.navigator.open(ScreenId::About); });

    // A menu title without entries: choosing it is the action itself.
    QAction* exit = addAction(QStringLiteral("Exit"));
    exit->setObjectName(QString::fromLatin1(names.exit_name));
    connect(exit, &QAction::triggered, this, &PlayMenuBar::choose_exit);
}

void PlayMenuBar::update_check_marks() {
    const GameState& state = context_.state;
    sounds_[0]->setChecked(state.sound_on);
    sounds_[1]->setChecked(!state.sound_on);
    for (int e = 0; e < 9; ++e) {
        levels_[e]->setChecked(e == state.level_number + 1);
    }
    for (int k = 0; k < 8; ++k) {
        subjects_[k]->setChecked(k == state.subject_index);
    }
}

QAction* PlayMenuBar::level_entry(int index) const {
    return levels_[index];
}
QAction* PlayMenuBar::subject_entry(int index) const {
    return subjects_[index];
}
QAction* PlayMenuBar::sound_entry(int index) const {
    return sounds_[index];
}

void PlayMenuBar::set_program_closing_flag(bool for_exit) {
    switch (kind_) {
    case ScreenId::ScoreSummary:
        if (hooks_.set_closing_by_program) {
            hooks_.set_closing_by_program(true);
        }
        break;
    case ScreenId::IqTest:
        // The IQ test closes without a question anyway; only Exit marks it.
        if (for_exit) {
            context_.state.switching_screens = true;
        }
        break;
    default:
        context_.state.switching_screens = true;
        break;
    }
}

void PlayMenuBar::switch_to_level_screen() {
    if (hooks_.clear_running_values) {
        hooks_.clear_running_values();
    }
    set_program_closing_flag(false);
    screen_->close();
    context_.navigator.open(screen_for_level(context_.state.level_number));
}

void PlayMenuBar::choose_level(int entry) {
    context_.state.level_number = entry - 1;
    context_.state.rounds_played = 0;
    switch_to_level_screen();
}

void PlayMenuBar::choose_subject(int subject) {
    context_.state.subject_index = subject;
    context_.state.rounds_played = 0;
    switch_to_level_screen();
}

void PlayMenuBar::choose_sound(bool on) {
    context_.state.sound_on = on;
    sounds_[0]->setChecked(on);
    sounds_[1]->setChecked(!on);
}

void PlayMenuBar::choose_help(int topic) {
    context_.navigator.close_help();
    context_.state.help_topic = topic;
    if (kind_ == ScreenId::ThreeObject || kind_ == ScreenId::SixObject ||
        kind_ == ScreenId::Study) {
        context_.state.switching_screens = true;
    }
    context_.navigator.open(ScreenId::Help);
}

void PlayMenuBar::choose_exit() {
    if (!ask_quit(context_.messages)) {
        return;
    }
    set_program_closing_flag(true);
    screen_->close();
    context_.navigator.open(ScreenId::Goodbye);
}

bool PlayMenuBar::user_close_asks() const {
    switch (kind_) {
    case ScreenId::IqTest:
        return false;
    case ScreenId::ScoreSummary:
        return !hooks_.closing_by_program || !hooks_.closing_by_program();
    default:
        return !context_.state.switching_screens;
    }
}

void PlayMenuBar::handle_close_event(QCloseEvent* event) {
    if (!user_close_asks()) {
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

QWidget* add_play_client_area(QWidget* window, PlayMenuBar* menu_bar, const QString& name,
                              QSize size, const QColor& back) {
    auto* client = new QWidget(window);
    client->setObjectName(name);
    client->setFixedSize(size);
    if (back.isValid()) {
        client->setAutoFillBackground(true);
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, back);
        client->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_bar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

} // namespace tallaroo
