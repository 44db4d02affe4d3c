/*
 * Turns successive renderings of the game view into one spoken announcement. Each call compares
 * the stage, score, explanation and prompt with the values remembered from the call before, adds
 * what differs to the caller's list and hands the joined list to the announcer. The opening prompt
 * takes a separate path: it is only remembered until the window's activation callback fetches it.
 */
#include "GameNarrator.h"

#include "Dealer.h"
#include "ui/Accessibility.h"
#include "ui/Widgets.h"

namespace tallaroo {

namespace {

// What a label of the view shows: its text while it is visible, nothing while it is hidden.
QString shown_text(const LabelView& label) {
    return label.visible ? from_cp1252(label.text) : QString();
}

} // namespace

GameNarrator::GameNarrator(Announcer& announcer) : announcer_(announcer) {}

void GameNarrator::say_once_active(QWidget* window) {
    // The callback reads the prompt when it runs, so it says the latest one; this object must
    // still exist then.
    announcer_.say_once_active(window, [this] {
        opening_said_ = true;
        return spoken_instruction_;
    });
}

// A round starts on the bare caption "Score ", which is not an answer.
void GameNarrator::say_changes(const GameView& v, const DealtRound& dealt, QStringList& speech) {
    const RoundStage stage = v.stage;
    if (stage == RoundStage::ZanyAnswered && spoken_stage_ != RoundStage::ZanyAnswered &&
        v.big_red_x.visible) {
        QString chosen;
        QString answer;
        // Slots 1 to 3 have their titles on cards 4 to 6. The right slot gives the answer even if
        // its title is hidden; a wrong title counts as chosen only while visible.
        for (int k = 1; k <= 3; ++k) {
            const LabelView& title = v.cards[k + 3].capsule_title;
            if (dealt.dealt_state[k] == dealt.zany_state) {
                answer = from_cp1252(title.text);
            } else if (title.visible) {
                chosen = from_cp1252(title.text);
            }
        }
        speech.push_back(
            QStringLiteral("%1 is wrong. %2 is the correct answer").arg(chosen, answer));
    }
    // The board turning into the review is said with the states it shows again.
    if (stage == RoundStage::Reviewed && spoken_stage_ != RoundStage::Reviewed) {
        QStringList names;
        for (const ReviewEntryView& entry : v.review.entries) {
            const QString name = shown_text(entry.name).trimmed();
            if (!name.isEmpty() && !names.contains(name)) {
                names.push_back(name);
            }
        }
        if (!names.isEmpty()) {
            speech.push_back(QStringLiteral("Review of the round: ") +
                             names.join(QStringLiteral(", ")));
        }
    }
    // Stored after both comparisons, so a verdict or review is said on entering its stage, not at
    // every rendering.
    spoken_stage_ = stage;

    const QString score = shown_text(v.score_status_label);
    const QString score_text =
        v.score_status_label.visible && score != QLatin1String("Score ")
            ? score + QStringLiteral(", ") + from_cp1252(v.total_game_score_label.text)
            : QString();
    // The total is part of the comparison, so an unchanged caption with a new total is said again.
    if (score_text != spoken_score_) {
        spoken_score_ = score_text;
        if (!score_text.isEmpty()) {
            speech.push_back(score_text);
        }
    }

    const auto newly_shown = [&speech](const LabelView& label, QString& spoken, bool say) {
        const QString text = shown_text(label);
        if (text != spoken) {
            // Hidden text is stored as empty, so the same text is said again when it reappears.
            spoken = text;
            if (!text.isEmpty() && say) {
                speech.push_back(text);
            }
        }
    };
    newly_shown(v.zany_e, spoken_explanation_, true);
    newly_shown(v.instruction_label, spoken_instruction_, opening_said_);
    if (!speech.isEmpty()) {
        announcer_.say(as_sentences(speech));
    }
}

} // namespace tallaroo
