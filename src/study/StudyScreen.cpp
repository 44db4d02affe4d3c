/*
 * Shows one essay of the study level with the state's picture, and lets the player print it, move
 * on or start playing. An instance shows a single page: the constructor builds the controls, then
 * show_page has open_study_page pick the page from the shared game state and fills the controls
 * from the result. To move on, a button handler first records the step in the game state, then
 * closes this window and asks the navigator for the next screen. Nothing but the game state
 * carries over from one page to the next.
 */
#include "StudyScreen.h"

#include "WrapForPrint.h"
#include "content/EssayReader.h"
#include "state/GameState.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallaroo {

namespace {
// The page frame and what sits in it, in pixels of the client area below the menu bar.
constexpr int frame_left = 20;
constexpr int frame_top = 50;
// 5.15 * 143 is 736.45, cut to 736. The picture's left edge, the client width and the button
// positions all follow from it.
constexpr int frame_width = static_cast<int>(5.15 * 143);
constexpr int picture_top = 78;
// 80 is half the picture's width, rounded down, which centres it in the frame: 20 + 368 - 80 =
// 308.
constexpr int picture_left = frame_left + frame_width / 2 - 80;
constexpr int picture_width = 161;
constexpr int picture_height = 149;
constexpr int essay_top = picture_top + picture_height + 10;
constexpr int essay_height = 250;
// The buttons flank the picture, so the frame ends a little below the essay box and the
// window fits an 800 x 600 display with its menu bar and title bar.
constexpr int frame_height = essay_top + essay_height + 10 - frame_top;
// The left margin is repeated on the right: 20 + 736 + 20 = 776. The height comes to 50 + 447 + 13
// = 510.
constexpr int client_width = frame_left + frame_width + frame_left;
constexpr int client_height = frame_top + frame_height + 13;
constexpr int button_width = 200;
constexpr int button_height = 30;
// Used for both the frame and the essay box, so that the box blends into the page.
const QColor page_colour(0xFB, 0xF6, 0xE9);
} // namespace

// Creating the screen already counts a page in the game state, because show_page calls
// open_study_page; do not create one just to inspect it. The controls must exist before show_page
// fills them. The window flags leave out the maximise button.
StudyScreen::StudyScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("states_ez_study"));
    build_controls();
    show_page();
}

void StudyScreen::build_controls() {
    // The menus reset rounds_played themselves, which is all the study keeps across pages.
    menu_bar_ =
        new PlayMenuBar(ScreenId::Study, context_.play_context(), this, PlayMenuBar::Hooks{});

    client_ = add_play_client_area(this, menu_bar_, QStringLiteral("client_area"),
                                   QSize(client_width, client_height));

    auto* status = new QFrame(client_);
    status->setObjectName(QStringLiteral("status_line"));
    place(status, frame_left, 10, frame_width, 30);
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    const QFont status_font = make_font(QStringLiteral("Arial"), 9, true);
    game_level_label_ = new_label(status);
    game_level_label_->setObjectName(QStringLiteral("game_level_label"));
    place(game_level_label_, 12, 4, 200, 22);
    set_design_font(game_level_label_, status_font);
    game_level_label_->setText(QStringLiteral("Level S"));
    problem_number_label_ = new_label(status);
    problem_number_label_->setObjectName(QStringLiteral("Problem_number_label"));
    // Mirrors the level label: 736 - 212 = 524, plus the width of 200, ends 12 pixels short of the
    // right edge.
    place(problem_number_label_, frame_width - 212, 4, 200, 22);
    set_design_font(problem_number_label_, status_font);
    problem_number_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Created before the title, picture, essay box and buttons, which are its siblings and not its
    // children. Later siblings stack higher, so the frame's filled background stays behind them.
    shape1_ = new QFrame(client_);
    shape1_->setObjectName(QStringLiteral("Shape1_0"));
    place(shape1_, frame_left, frame_top, frame_width, frame_height);
    shape1_->setAccessibleName(QStringLiteral("Page frame"));
    // The selector names the object, so the border and background apply to this frame alone; it
    // must match the object name set above.
    set_design_style(shape1_, QStringLiteral("QFrame#Shape1_0 { background: %1; border: 2px solid "
                                             "palette(window-text); }")
                                  .arg(page_colour.name()));

    capsule_title_ = new_label(client_);
    capsule_title_->setObjectName(QStringLiteral("capsule_title_0"));
    place(capsule_title_, picture_left, picture_top - 20, picture_width, 18);
    capsule_title_->setAlignment(Qt::AlignCenter);
    set_design_font(capsule_title_, make_font(QStringLiteral("Arial"), 10, true));

    image1_ = new_label(client_);
    image1_->setObjectName(QStringLiteral("Image1_0"));
    place(image1_, picture_left, picture_top, picture_width, picture_height);
    image1_->setScaledContents(true);

    fact_list_rich_ = new RichTextBox(client_);
    fact_list_rich_->setObjectName(QStringLiteral("fact_list_rich"));
    place(fact_list_rich_, frame_left + 8, essay_top, frame_width - 10, essay_height);
    set_design_font(fact_list_rich_, make_font(QStringLiteral("Arial"), 10));
    fact_list_rich_->set_back_colour(page_colour);
    fact_list_rich_->set_right_margin(20);

    const QFont button_font = make_font(QStringLiteral("Arial"), 10, true);
    const int left_zone = picture_left - frame_left;
    const int right_zone_left = picture_left + picture_width;
    const int right_zone = frame_left + frame_width - right_zone_left;
    print_essay_command_ = new QPushButton(QStringLiteral("Print Essay"), client_);
    print_essay_command_->setObjectName(QStringLiteral("Print_essay_command"));
    // The button is centred between the frame's left edge and the picture: the zone is 288 wide,
    // so it starts at 20 + (288 - 200) / 2 = 64.
    place(print_essay_command_, frame_left + (left_zone - button_width) / 2,
          picture_top + (picture_height - button_height) / 2, button_width, button_height);
    // Gets no caption or place here, since both depend on whether this is the last page; show_page
    // sets them.
    play_again_command_ = new QPushButton(client_);
    play_again_command_->setObjectName(QStringLiteral("play_again_command"));
    play_first_level_command_ = new QPushButton(QStringLiteral("Play First Game Level"), client_);
    play_first_level_command_->setObjectName(QStringLiteral("play_first_level_command"));
    place(play_first_level_command_, right_zone_left + (right_zone - button_width) / 2,
          picture_top + picture_height / 2 + 6, button_width, button_height);
    for (QPushButton* button :
         {print_essay_command_, play_again_command_, play_first_level_command_}) {
        set_design_font(button, button_font);
        // Outside a dialog a focused button ignores Enter; a player expects it to act.
        button->setAutoDefault(true);
    }
    connect(print_essay_command_, &QPushButton::clicked, this, &StudyScreen::print_essay);
    connect(play_again_command_, &QPushButton::clicked, this, &StudyScreen::play_again);
    connect(play_first_level_command_, &QPushButton::clicked, this, &StudyScreen::play_first_level);
}

// Meant to run once per instance: a second call would make open_study_page count another page.
// That call also has to come first, because the window title and the rest of the page are read
// from what it sets.
void StudyScreen::show_page() {
    GameState& state = context_.state;
    page_ = open_study_page(state);
    menu_bar_->update_check_marks();
    setWindowTitle(from_cp1252(study_window_caption(state.subject_name)));
    // The window takes its final size before it is centred, since centring depends on the size.
    adjustSize();
    centre_on_screen(this);

    problem_number_label_->setText(
        QString::fromStdString(essay_counter_text(page_.page, page_.essay_total)));
    fact_list_rich_->set_view_text(page_.shown_essay_text);

    const QString name = from_cp1252(page_.state_name);
    capsule_title_->setText(name);
    show_picture();
    image1_->setAccessibleName(QStringLiteral("Picture of %1").arg(name));
    // shown_state is 0 when the page has no state, and the test also keeps the index inside the
    // table; the description is then empty.
    image1_->setAccessibleDescription(
        page_.shown_state >= 1 && page_.shown_state <= max_states
            ? from_cp1252(state.picture_description[page_.shown_state])
            : QString());
    fact_list_rich_->setAccessibleName(QStringLiteral("Essay about %1").arg(name));

    // Alone, "Next Essay" faces "Print Essay" across the picture; on the last page it moves up
    // to make room for "Play First Game Level".
    const int right_zone_left = picture_left + picture_width;
    const int right_zone = frame_left + frame_width - right_zone_left;
    const int button_left = right_zone_left + (right_zone - button_width) / 2;
    // On the last page the two buttons stand 6 pixels either side of the picture's middle: this
    // one spans 116 to 146 and "Play First Game Level" starts at 158.
    if (page_.last_page) {
        play_again_command_->setText(QString::fromLatin1(review_again_caption));
        place(play_again_command_, button_left,
              picture_top + picture_height / 2 - 6 - button_height, button_width, button_height);
        play_first_level_command_->show();
    } else {
        play_again_command_->setText(QString::fromLatin1(next_essay_caption));
        place(play_again_command_, button_left, picture_top + (picture_height - button_height) / 2,
              button_width, button_height);
        play_first_level_command_->hide();
    }
    play_again_command_->show();
    // The button keeps the focus from page to page, so it says which page has come up.
    play_again_command_->setAccessibleDescription(
        QStringLiteral("Showing %1, %2")
            .arg(name, QString::fromStdString(essay_counter_text(page_.page, page_.essay_total))
                           .toLower()));
    play_again_command_->setFocus();
}

void StudyScreen::show_picture() {
    // The label stretches the picture to its place: the sharpest version for its ratio.
    image1_->setPixmap(best_picture(large_picture_name(page_.shown_state), picture_ratio(image1_)));
}

// A change of scale calls for a newly chosen picture, as the old one was picked for the former
// ratio. The null test covers events that arrive before build_controls has made the label. The
// event still goes on to QWidget.
bool StudyScreen::event(QEvent* event) {
    if (event->type() == scale_changed_event() && image1_ != nullptr) {
        show_picture();
    }
    return QWidget::event(event);
}

// The caption decides the action, so show_page must set it from the same constants; any text other
// than "Next Essay" counts as a review.
void StudyScreen::play_again() {
    if (play_again_command_->text() == QLatin1String(next_essay_caption)) {
        go_to_next_page(context_.state);
    } else {
        review_again(context_.state);
    }
    // close() runs closeEvent before it returns, so the game state has to be updated before this
    // point for the close handler to see it.
    close();
    context_.navigator.open(ScreenId::Study);
}

// Follows the same order as play_again: state, close, open. The screen named here must agree with
// what screen_for_level gives for level 1.
void StudyScreen::play_first_level() {
    leave_for_first_level(context_.state);
    close();
    context_.navigator.open(ScreenId::ThreeObject);
}

// Prints from the text kept in page_, not from the text box, so the line breaks added for the
// printer never show on screen.
void StudyScreen::print_essay() {
    print_or_tell(context_.services.printer, context_.services.messages, page_.state_name,
                  wrap_for_print(page_.shown_essay_text));
}

// Reached both by the window's own close button and by the close() calls above; the menu bar
// handles the event in either case.
void StudyScreen::closeEvent(QCloseEvent* event) {
    menu_bar_->handle_close_event(event);
}

} // namespace tallaroo

#include "moc_StudyScreen.cpp"
