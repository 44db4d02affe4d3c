/*
 * Shows the sign-in form and turns a typed or a listed name into a signed-in game state. Both
 * routes check the name, call sign_in, keep the "More time" choice and leave through
 * finish_sign_in_to, which closes this window and opens the next. A new name leads to Welcome; a
 * listed one leads to the level its history gives back, or to Welcome when readable records hold
 * nothing to resume. Names are handled as code page 1252 bytes and become QString for showing and
 * sorting. The closing_by_program_ flag tells closeEvent whether the program or the player is
 * closing the window.
 */
#include "SignInScreen.h"

#include "PlayerSettings.h"
#include "ScoreHistory.h"
#include "SignIn.h"
#include "content/Sounds.h"
#include "platform/MessageBoxes.h"
#include "state/ScreenId.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace tallaroo {

namespace {

constexpr int form_width = 640;
constexpr int form_height = 480;
// In the form's 640 by 480 units: the panel ends at x = 24 + 592 = 616, so 24 units stay free on
// either side, and at y = 286 + 180 = 466. The hints, boxes and buttons placed by the constructor
// lie inside it, so moving one of them may mean resizing this too.
const QRect control_panel(24, 286, 592, 180);

QLabel* text_label(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   const QRect& place, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new_label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    set_design_font(label, font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #10284c; background: transparent;"));
    // The parameter named place hides the function of that name here, so the call needs its
    // namespace.
    tallaroo::place(label, place);
    return label;
}

} // namespace

// CustomizeWindowHint drops the default title bar set, and the hints after it put back the parts
// wanted. There is no maximise button among them.
SignInScreen::SignInScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("name_form"));
    setWindowTitle(QStringLiteral("Tallaroo"));
    init_window_scale(this, QSize(form_width, form_height), WindowRole::Main);

    background_ = ScaledPicture("capital4.bmp", QSize(form_width, form_height));
    closing_by_program_ = false;

    const QFont heading = make_font(QStringLiteral("Times New Roman"), 16, true);
    const QFont title = make_font(QStringLiteral("Times New Roman"), 26, true, true);
    const QFont hint = make_font(QStringLiteral("Times New Roman"), 12);
    const QFont entry = make_font(QStringLiteral("Times New Roman"), 12);

    text_label(this, "Label1_0", QStringLiteral("Please Sign In"), heading, QRect(20, 12, 600, 30),
               Qt::AlignCenter);
    text_label(this, "Label1_1", QStringLiteral("Welcome to Tallaroo"), title,
               QRect(20, 42, 600, 54), Qt::AlignCenter);
    text_label(this, "Label2",
               QStringLiteral("First time players, please type your name.  When you're done, "
                              "click OK."),
               hint, QRect(40, 290, 270, 70));
    text_label(this, "Label3", QStringLiteral("Otherwise, please select your name from the list."),
               hint, QRect(340, 290, 260, 46));

    name_box_ = new QLineEdit(this);
    name_box_->setObjectName(QStringLiteral("player_name_textbox"));
    name_box_->setAccessibleName(QStringLiteral("Your name"));
    set_design_font(name_box_, entry);
    place(name_box_, 40, 362, 200, 28);

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    place(ok_button_, 250, 362, 60, 28);
    ok_button_->setEnabled(false);

    name_list_ = new QListWidget(this);
    name_list_->setObjectName(QStringLiteral("player_name_list"));
    name_list_->setAccessibleName(QStringLiteral("Players who have played before"));
    set_design_font(name_list_, entry);
    place(name_list_, 340, 338, 260, 116);

    auto* exit_button = new QPushButton(QStringLiteral("Exit"), this);
    exit_button->setObjectName(QStringLiteral("exit_command"));
    place(exit_button, 40, 418, 80, 30);

    // Every player passes this screen, returning players too, so the setting is offered here;
    // it shows the stored setting of the player picked in the list.
    // Right-aligned beside its box, with room to its left for the larger fonts of 120 dpi.
    auto* more_time_label = text_label(this, "more_time_label", QStringLiteral("More time:"), hint,
                                       QRect(124, 420, 94, 26), Qt::AlignRight | Qt::AlignVCenter);
    more_time_box_ = new QComboBox(this);
    more_time_box_->setObjectName(QStringLiteral("more_time_box"));
    more_time_box_->setAccessibleName(QStringLiteral("More time"));
    more_time_box_->setAccessibleDescription(
        QStringLiteral("Stretches the game's time bonus: Off, x2, x4 or No limit"));
    set_design_font(more_time_box_, entry);
    // Each row carries its setting as an int. The list handler and keep_more_time translate
    // through that value, so the order of the rows does not matter to them.
    for (const MoreTime setting : all_more_time_settings) {
        more_time_box_->addItem(QString::fromLatin1(more_time_caption(setting)),
                                static_cast<int>(setting));
    }
    place(more_time_box_, 222, 419, 104, 28);
    more_time_label->setBuddy(more_time_box_);

    auto* hand_icon = new_label(this);
    hand_icon->setObjectName(QStringLiteral("hand_icon_image"));
    hand_icon->setAccessibleName(QStringLiteral("Hand pointer"));
    hand_icon->setPixmap(hand_cursor().pixmap());
    hand_icon->hide();
    set_clickable(ok_button_, true);
    set_clickable(exit_button, true);

    // Each call links one pair, so the pairs must run in this order, each starting where the last
    // one ended, to give a single chain from the name box to Exit. OK is skipped while it is
    // disabled.
    setTabOrder(name_box_, ok_button_);
    setTabOrder(ok_button_, name_list_);
    setTabOrder(name_list_, more_time_box_);
    setTabOrder(more_time_box_, exit_button);
    centre_on_screen(this);

    // Alphabetical without regard to letter case, as a reader of the list expects. Each
    // entry keeps the name's bytes as the history holds them: not every byte a file may hold
    // comes back from its shown text.
    std::vector<std::pair<QString, const std::string*>> names;
    // The pointers lead into the game state's own names, which must not change until the list is
    // filled below.
    for (const std::string& name : context_.state.player_names) {
        names.emplace_back(from_cp1252(name), &name);
    }
    // Names that differ only in case compare equal when folded, so the exact comparison settles
    // them: "Ann" comes before "ann" because 'A' is 65 and 'a' is 97. Names that look identical
    // keep the order of the history, as the sort is stable.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const int folded = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.first < b.first;
    });
    for (const auto& [shown, bytes] : names) {
        // Giving the list as parent both appends the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(shown, name_list_);
        item->setData(Qt::UserRole,
                      QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    }

    // Any edit enables OK, even one that empties the box; sign_in_new_player then refuses the
    // empty name. This is also what brings OK back after a refusal.
    connect(name_box_, &QLineEdit::textChanged, this, [this] { ok_button_->setEnabled(true); });
    connect(name_box_, &QLineEdit::returnPressed, this, &SignInScreen::sign_in_new_player);
    connect(ok_button_, &QPushButton::clicked, this, &SignInScreen::sign_in_new_player);
    connect(name_list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { sign_in_known_player(); });
    // Enter in the list has to sign in just as a double click does; eventFilter catches it.
    name_list_->installEventFilter(this);
    // The current item is null when the list has none, and the box then keeps what it shows.
    // Otherwise the setting is looked up by the entry's stored bytes, not by its shown text. A
    // choice made in the box before picking another name is replaced here, so the player sets it
    // after picking.
    connect(name_list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item == nullptr) {
            return;
        }
        const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
        const MoreTime stored =
            read_more_time(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        more_time_box_->setCurrentIndex(more_time_box_->findData(static_cast<int>(stored)));
    });
    connect(exit_button, &QPushButton::clicked, this, &SignInScreen::exit_clicked);
}

// Handles Return and the keypad's Enter for the name list. Returning true ends the event there, so
// the list does not act on the key as well; other keys go on to it as usual.
bool SignInScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_list_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sign_in_known_player();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Used for a typed name that was turned down. OK stays disabled until the text changes, though
// Enter in the box still submits, since returnPressed does not pass through the button. The focus
// is set last because disabling a focused button moves the focus on to another widget.
void SignInScreen::refuse(const char* text, const char* title) {
    context_.services.messages.show(text, title, MessageIcon::Warning, MessageButtons::Ok,
                                    MessageAnswer::Ok);
    ok_button_->setEnabled(false);
    name_box_->setFocus();
}

void SignInScreen::sign_in_new_player() {
    // The conversion yields no value when the text cannot be stored. The dereference further down
    // relies on Accepted being given only when there is one.
    const std::optional<std::string> typed = to_cp1252(name_box_->text());
    switch (judge_new_name(typed, context_.state.player_names)) {
    case NewNameVerdict::Empty:
        refuse(empty_name_message, empty_name_title);
        return;
    case NewNameVerdict::Unstorable:
        refuse(name_unstorable_message, name_unstorable_title);
        return;
    case NewNameVerdict::TooLong:
        refuse(name_too_long_message, name_too_long_title);
        return;
    case NewNameVerdict::AlreadyKnown:
        refuse(name_taken_message, name_taken_title);
        return;
    case NewNameVerdict::Accepted:
        break;
    }
    play_sound(context_.state, context_.services.sound, sound_sign_in);
    // This must come before keep_more_time, which files the setting under the player name in the
    // game state.
    sign_in(context_.state, *typed);
    keep_more_time();
    finish_sign_in_to(ScreenId::Welcome);
}

// Reached by a double click or by Enter in the list. The name is rebuilt from the bytes kept in
// the item, so it matches the history exactly even where the shown text would not convert back.
void SignInScreen::sign_in_known_player() {
    const QList<QListWidgetItem*> selected = name_list_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const QByteArray bytes = selected.front()->data(Qt::UserRole).toByteArray();
    const std::string name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A listed name comes from the history and may still be one that cannot be stored. The message
    // is shown directly, not through refuse(), which would disable OK and move the focus to the
    // name box.
    if (!name_is_storable(name)) {
        context_.services.messages.show(listed_name_unstorable_message, name_unstorable_title,
                                        MessageIcon::Warning, MessageButtons::Ok,
                                        MessageAnswer::Ok);
        return;
    }
    play_sound(context_.state, context_.services.sound, sound_sign_in);
    sign_in(context_.state, name);
    keep_more_time();
    const HistoryRecords records = read_records();
    // Without the records the player starts where the defaults stand.
    tell_if_unreadable(context_.services.messages, records);
    // Three outcomes: a resumed game goes to the screen of its level; nothing to resume in records
    // that read well goes to Welcome; with any other status the level already in the state
    // decides. The resume is tried first because level_number is read after it.
    if (!resume_last_game(context_.state, records) && records.status() == FileStatus::Ok) {
        finish_sign_in_to(ScreenId::Welcome);
        return;
    }
    finish_sign_in_to(screen_for_level(context_.state.level_number));
}

void SignInScreen::finish_sign_in_to(ScreenId next) {
    // The flag must be set before close(), which runs closeEvent at once; otherwise the player
    // would be asked whether to quit in the middle of signing in.
    closing_by_program_ = true;
    close();
    context_.navigator.open(next);
}

void SignInScreen::keep_more_time() {
    // Reads back the int stored with the row when the box was filled.
    const auto setting = static_cast<MoreTime>(more_time_box_->currentData().toInt());
    context_.state.more_time = setting;
    // A setting that cannot be stored still holds for this run.
    write_more_time(context_.state.player_name, setting);
}

void SignInScreen::exit_clicked() {
    play_sound(context_.state, context_.services.sound, sound_sign_in);
    if (ask_quit(context_.services.messages)) {
        context_.navigator.open(ScreenId::Goodbye);
    }
}

// A close from finish_sign_in_to passes without a question. Any other close, such as the title
// bar's box, asks first: yes opens the goodbye screen and lets the window go, no leaves it open as
// it was.
void SignInScreen::closeEvent(QCloseEvent* event) {
    if (closing_by_program_) {
        event->accept();
        return;
    }
    if (ask_quit(context_.services.messages)) {
        context_.navigator.open(ScreenId::Goodbye);
        event->accept();
    } else {
        event->ignore();
    }
}

void SignInScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect content = content_rect(this);
    if (!background_.isNull()) {
        p.drawPixmap(content, background_.for_widget(this));
    } else {
        // Without its picture the screen still reads well on a quiet sky colour.
        QLinearGradient sky(0, content.top(), 0, content.bottom() + 1);
        // The stops 0 and 1 stand for the top and the real lower edge of the content. QRect's
        // bottom() is one less than top plus height, hence the + 1 above.
        sky.setColorAt(0, QColor(214, 232, 250));
        sky.setColorAt(1, QColor(246, 250, 255));
        p.fillRect(content, sky);
    }
    // Pen width and corner radius grow with the window: at a scale of 1.5 the corners are 15
    // pixels and the outline 1.5. The white fill has an alpha of 205 out of 255, so about a fifth
    // of the background still shows through.
    const double f = scale_of(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(16, 40, 76, 90), f));
    p.setBrush(QColor(255, 255, 255, 205));
    p.drawRoundedRect(window_rect(this, control_panel), 10 * f, 10 * f);
}

} // namespace tallaroo

#include "moc_SignInScreen.cpp"
