#pragma once

#include "RankAnimation.h"
#include "RankTable.h"
#include "ScoreStatistics.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace tallaroo {

struct ScreenContext;
class Announcer;
class PlayMenuBar;

// A caption drawn twice: blue in front, black one pixel right and down behind it.
struct ShadowedLabel {
    QLabel* blue = nullptr;
    QLabel* black = nullptr;
    void set_text(const QString& text);
    void set_visible(bool visible);
    bool visible() const;
};

// The score summary after a game or an IQ test: this game's score, the highest score, the
// recent average, the two rank lists with their animation, and a promotion when the average
// has risen into a higher rank.
class ScoreSummaryScreen : public QWidget {
    Q_OBJECT
public:
    explicit ScoreSummaryScreen(ScreenContext& context, QWidget* parent = nullptr);
    ~ScoreSummaryScreen() override;

    const ScoreStatistics& statistics() const { return stats_; }
    int this_game_rank() const { return this_game_rank_; }
    int average_rank() const { return average_rank_; }
    const Promotion& promotion() const { return promotion_; }
    bool closing_by_program() const { return closing_by_program_; }

    // One 500 ms tick of the rank animation (the timer calls it; tests call it directly).
    void tick();
    // The end of the promotion display (its single-shot timer calls it).
    void end_promotion();
    QTimer& rank_timer() { return rank_timer_; }
    QTimer& promotion_timer() { return promotion_timer_; }
    bool rank_row_shown(int row) const { return rank_rows_[row].visible(); }
    PlayMenuBar* menu_bar() const { return menu_bar_; }
    // The summary as a screen reader says it once the window is active: the scores, the rank
    // rows that blink, the best scores and the promotion.
    QString spoken_summary() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QLabel* promotion_icon_ = nullptr;
    void build_client();
    QWidget* build_box(const char* name, int left, const char* first_name, const QString& first,
                       const char* second_name, const QString& second, const char* score_name,
                       ShadowedLabel& score);
    void place_score(ShadowedLabel& score, int value);
    void build_promotion_panel();
    void play_again();
    void play_next_level();
    void apply_animation();

    ScreenContext& context_;
    PlayMenuBar* menu_bar_ = nullptr;
    QWidget* client_ = nullptr;
    ScoreStatistics stats_;
    RankTableKind table_ = RankTableKind::Game;
    int this_game_rank_ = 0;
    int average_rank_ = 0;
    Promotion promotion_;
    RankAnimation animation_{0, 0};
    bool closing_by_program_ = false;

    ShadowedLabel header_;
    ShadowedLabel player_score_;
    ShadowedLabel player_highest_score_;
    ShadowedLabel player_average_score_;
    ShadowedLabel last_10_game_;
    ShadowedLabel rank_for_10_;
    ShadowedLabel level_number_;
    std::array<ShadowedLabel, RankAnimation::row_count> rank_rows_;
    QWidget* average_box_ = nullptr;
    QWidget* last_panel_ = nullptr;
    QLabel* high_scores_label_ = nullptr;
    QPushButton* play_again_button_ = nullptr;
    QPushButton* next_level_button_ = nullptr;
    QWidget* promotion_panel_ = nullptr;
    QLabel* congratulations_label_ = nullptr;
    QLabel* old_rank_label_ = nullptr;
    QLabel* new_rank_label_ = nullptr;
    QTimer rank_timer_;
    QTimer promotion_timer_;
    std::unique_ptr<Announcer> announcer_;
};

} // namespace tallaroo
