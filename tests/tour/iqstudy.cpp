// Drives the IQ test and the study screen over the bundled content and saves a picture of each
// state worth looking at. Usage: tallaroo_tour_iqstudy DATA_FOLDER OUTPUT_FOLDER
#include "TourSetup.h"
#include "content/ClueCatalogue.h"
#include "iqtest/IqAnswer.h"
#include "iqtest/IqTestScreen.h"
#include "iqtest/IqTestSession.h"
#include "study/StudyScreen.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

using namespace tallaroo;

// Opens nothing: each picture is of one screen built by hand.
using QuietNavigator = testing::RecordingNavigator;

// The first button of another state of the question's region, so the wrong answer is a near
// miss a player might make.
int wrong_button_for(const GameState& state, const IqQuestion& question) {
    const auto& captions = answer_button_captions();
    for (int i = 0; i < 50; ++i) {
        const QString name = QString::fromLatin1(captions[i]).toUpper();
        for (int n = 1; n <= max_states; ++n) {
            if (state.state_region[n] == question.question_region && n != question.answer_state &&
                name == QString::fromStdString(state.state_name[n])) {
                return i;
            }
        }
    }
    return 0;
}

int right_button_for(const IqQuestion& question) {
    const auto& captions = answer_button_captions();
    for (int i = 0; i < 50; ++i) {
        if (QString::fromLatin1(captions[i]).toUpper() ==
            QString::fromStdString(question.answer_name)) {
            return i;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    apply_interface_fonts();
    const auto folders = tour::prepare_tour(argc, argv);
    if (!folders) {
        return 2;
    }
    const QString& out = folders->out;

    tallaroo::testing::FakeServices fakes;
    QuietNavigator navigator;
    ScreenContext context(fakes.services(), navigator);
    IqTestSession session;
    GameState& state = context.state;
    if (!tour::load_tour_state(state, "iqstudy", *folders)) {
        return 0;
    }
    state.player_name = "Pat Tester";
    bool ok = true;

    // IQ test, All States, question 16 (Rocky Mountain States) after a few right answers.
    state.level_number = -1;
    state.subject_index = 0;
    session.question_number = 15;
    session.iq_score = 55;
    {
        IqTestScreen screen(context, session);
        screen.show();
        ok &= tour::save_shot(&screen, out, "iqstudy_iq_unanswered.png");
        QTest::mouseClick(screen.answer_button(wrong_button_for(state, screen.question())),
                          Qt::LeftButton);
        ok &= tour::save_shot(&screen, out, "iqstudy_iq_wrong.png");
    }
    {
        IqTestScreen screen(context, session);
        screen.show();
        QTest::mouseClick(screen.answer_button(right_button_for(screen.question())),
                          Qt::LeftButton);
        ok &= tour::save_shot(&screen, out, "iqstudy_iq_right.png");
    }

    // Study, a middle page of All States and the last page of a region.
    state.level_number = 0;
    state.subject_index = 0;
    state.rounds_played = 27;
    {
        StudyScreen screen(context);
        screen.show();
        ok &= tour::save_shot(&screen, out, "iqstudy_study_page.png");
    }
    state.subject_index = 6;
    state.rounds_played = 5;
    {
        StudyScreen screen(context);
        screen.show();
        ok &= tour::save_shot(&screen, out, "iqstudy_study_last_page.png");
    }
    return ok ? 0 : 1;
}
