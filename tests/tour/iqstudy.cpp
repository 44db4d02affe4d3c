// Drives the IQ test and the study screen over the bundled content and saves a picture of each
// state worth looking at. Usage: tallaroo_tour_iqstudy DATA_FOLDER OUTPUT_FOLDER
#include "content/ClueCatalogue.h"
#include "iqtest/IqAnswer.h"
#include "iqtest/IqTestScreen.h"
#include "shell/AppContext.h"
#include "study/StudyScreen.h"
#include "support/Fakes.h"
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

class QuietNavigator : public Navigator {
public:
    void open(ScreenId) override {}
    void close_help() override {}
    bool help_open() const override { return false; }
    void end_program() override {}
};

bool save(QWidget* screen, const QString& folder, const char* name) {
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!screen->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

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
    QApplication::setFont(default_interface_font());
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString data = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(out);

    // A private copy, since the screens open their files by bare name in the working folder.
    QTemporaryDir work;
    for (const QFileInfo& file : QDir(data).entryInfoList(QDir::Files)) {
        QFile::copy(file.absoluteFilePath(), QDir(work.path()).filePath(file.fileName()));
    }
    QDir::setCurrent(work.path());

    tallaroo::testing::FakeServices fakes;
    QuietNavigator navigator;
    AppContext context(fakes.services(), navigator);
    GameState& state = context.state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    if (!load_clue_catalogue(state).usable()) {
        std::printf("iqstudy tour: no usable clue catalogue in %s, nothing to show\n",
                    qPrintable(data));
        return 0;
    }
    state.player_name = "Pat Tester";
    bool ok = true;

    // IQ test, All States, question 16 (Rocky Mountain States) after a few right answers.
    state.level_number = -1;
    state.subject_index = 0;
    context.iq_test.question_number = 15;
    context.iq_test.iq_score = 55;
    {
        IqTestScreen screen(context);
        screen.show();
        ok &= save(&screen, out, "iqstudy_iq_unanswered.png");
        QTest::mouseClick(screen.answer_button(wrong_button_for(state, screen.question())),
                          Qt::LeftButton);
        ok &= save(&screen, out, "iqstudy_iq_wrong.png");
    }
    {
        IqTestScreen screen(context);
        screen.show();
        QTest::mouseClick(screen.answer_button(right_button_for(screen.question())),
                          Qt::LeftButton);
        ok &= save(&screen, out, "iqstudy_iq_right.png");
    }

    // Study, a middle page of All States and the last page of a region.
    state.level_number = 0;
    state.subject_index = 0;
    state.rounds_played = 27;
    {
        StudyScreen screen(context);
        screen.show();
        ok &= save(&screen, out, "iqstudy_study_page.png");
    }
    state.subject_index = 6;
    state.rounds_played = 5;
    {
        StudyScreen screen(context);
        screen.show();
        ok &= save(&screen, out, "iqstudy_study_last_page.png");
    }
    return ok ? 0 : 1;
}
