// Every name and clue of the bundled content stays wholly visible in every review layout.
#include "GameScreenTestSupport.h"
#include "content/ClueCatalogue.h"
#include "game/GameLayout.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace tallaroo::testing {
namespace {

namespace fs = std::filesystem;
const fs::path data_dir = TALLAROO_DATA_DIR;

// A review lays out every control at a place that does not depend on the texts shown, so one
// real review per layout gives every label its place and font; each label is then measured
// with every text of the bundled content that can appear in it.
struct ReviewLayoutCase {
    const char* layout;
    int level;
    int subject;
    int rounds; // the last one is reviewed; a region's last round is reviewed after Game Over
};

const ReviewLayoutCase review_layouts[] = {
    {"columns", 2, 1, 1},   {"columns after Game Over", 2, 4, 2},
    {"rows", 6, 1, 1},      {"rows after Game Over", 6, 4, 2},
    {"six cards", 4, 1, 1}, {"six cards after Game Over", 4, 4, 1},
};

class GameScreenReviewText : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!fs::exists(data_dir / catalogue_file_name)) {
            GTEST_SKIP() << "no bundled catalogue";
        }
        GameState bundled;
        set_fixed_geography(bundled);
        set_startup_defaults(bundled);
        ASSERT_TRUE(
            load_clue_catalogue(bundled, (data_dir / catalogue_file_name).string()).usable());
        // Every name shows in its label's one font (longer names would take a smaller one).
        for (int t = 1; t <= max_states; ++t) {
            ASSERT_LE(bundled.state_name[t].size(), long_name_length) << bundled.state_name[t];
        }
        bundled.player_name = "Ada Lovelace";
        bundled.sound_on = true;
        context->state = bundled;
        for (int t = 1; t <= max_states; ++t) {
            fs::copy_file(data_dir / small_name(t), folder.path() / small_name(t),
                          fs::copy_options::overwrite_existing);
        }
    }

    // Each zany question answered wrong: the red cross goes with "Continue".
    void play_to_review(const ReviewLayoutCase& review) {
        start_game(review.level, review.subject);
        for (int round = 1; round <= review.rounds; ++round) {
            if (round > 1) {
                click("play_again_command");
                flush_deletes();
            }
            play_perfect_round();
            answer_zany(false);
            continue_to_review();
        }
    }

    // The texts a review label can show: every state name, or every clue with whatever the
    // label adds after the clue it shows now.
    std::vector<QString> texts_like(const QString& shown) {
        std::vector<QString> texts;
        std::vector<QString> names;
        for (int t = 1; t <= max_states; ++t) {
            names.push_back(from_cp1252(state().state_name[t]));
        }
        if (std::find(names.begin(), names.end(), shown) != names.end()) {
            return names;
        }
        QString suffix;
        bool found = false;
        for (int s = 1; s <= n() && !found; ++s) {
            const int t = dealt(s);
            for (int c = 1; c <= state().clue_count[t] && !found; ++c) {
                const QString clue = from_cp1252(state().clue_text[t][c]);
                if (!clue.isEmpty() && shown.startsWith(clue) &&
                    shown.mid(clue.size()).trimmed().isEmpty()) {
                    suffix = shown.mid(clue.size());
                    found = true;
                }
            }
        }
        EXPECT_TRUE(found) << "a review label shows neither a name nor a clue: "
                           << shown.toStdString();
        for (int t = 1; t <= max_states; ++t) {
            for (int c = 1; c <= state().clue_count[t]; ++c) {
                texts.push_back(from_cp1252(state().clue_text[t][c]) + suffix);
            }
        }
        return texts;
    }
};

// Where a label draws a text, in the label's pixels, as a plain-text label lays it out.
QRect text_rect(QLabel* label, const QString& text) {
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return label->fontMetrics().boundingRect(label->contentsRect(), flags, text);
}

// The inside of a frame, within its outline; the outline is centred on the frame's edge.
QRect inside_of(ShapeWidget* frame) {
    const int line = frame->look().outline ? (frame->look().line_width + 1) / 2 : 0;
    return frame->shape_rect().adjusted(line, line, -line, -line);
}

QString name_of(const QWidget* widget) {
    return widget->objectName();
}

TEST_F(GameScreenReviewText, EveryBundledNameAndClueIsWhollyVisibleInEveryReviewLayout) {
    for (const ReviewLayoutCase& review : review_layouts) {
        SCOPED_TRACE(review.layout);
        play_to_review(review);
        QWidget* board = screen().board();

        std::vector<ShapeWidget*> frames;
        for (int i = 0; i < 6; ++i) {
            if (frame(i)->isVisible()) {
                frames.push_back(frame(i));
            }
        }
        auto frame_holding = [&](const QRect& rect) -> ShapeWidget* {
            for (ShapeWidget* f : frames) {
                if (f->shape_rect().contains(rect.topLeft())) {
                    return f;
                }
            }
            return nullptr;
        };

        // Every text each label can show, and the area all of them together cover.
        int measured = 0;
        int clipped = 0;
        int outside = 0;
        std::ostringstream clipped_texts;
        std::map<QLabel*, QRect> text_areas;
        for (int i = 0; i < 12; ++i) {
            QLabel* label = this->label(indexed("capsule_title", i));
            if (!label->isVisible()) {
                continue;
            }
            const QRect shown = text_rect(label, label->text());
            // The measure agrees with the label's own.
            EXPECT_EQ(shown.height(), label->heightForWidth(label->width()) -
                                          label->contentsMargins().top() -
                                          label->contentsMargins().bottom())
                << name_of(label).toStdString();
            QRect area;
            for (const QString& text : texts_like(label->text())) {
                const QRect need = text_rect(label, text);
                ++measured;
                if (!label->contentsRect().contains(need)) {
                    if (clipped++ < 8) {
                        clipped_texts << "\n  " << name_of(label).toStdString() << " "
                                      << label->contentsRect().width() << " x "
                                      << label->contentsRect().height() << " needs " << need.width()
                                      << " x " << need.height() << ": \"" << text.toStdString()
                                      << "\"";
                    }
                }
                const QRect drawn = need.intersected(label->rect());
                ShapeWidget* own = frame_holding(label->geometry());
                if (own != nullptr && !own->shape_rect().contains(drawn.translated(label->pos()))) {
                    if (outside++ < 8) {
                        clipped_texts << "\n  " << name_of(label).toStdString() << " runs out of "
                                      << name_of(own).toStdString() << ": \"" << text.toStdString()
                                      << "\"";
                    }
                }
                area |= drawn;
            }
            text_areas[label] = area.translated(label->pos());
        }
        EXPECT_EQ(clipped + outside, 0)
            << clipped << " of " << measured << " label texts are cut off by their label, "
            << outside << " run out of their column, row or card" << clipped_texts.str();

        // Every button's caption fits the part of the button that shows it.
        for (QAbstractButton* button : board->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;
            }
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
                << name_of(button).toStdString();
            EXPECT_LE(button->fontMetrics().height(), room.height())
                << name_of(button).toStdString();
        }

        // Each label's texts, and each button, stay inside the label's own column, row or
        // card and clear of every other control.
        struct Piece {
            QWidget* widget;
            QRect rect;
        };
        std::vector<Piece> pieces;
        for (QObject* child : board->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget == nullptr || !widget->isVisible()) {
                continue;
            }
            auto* label = qobject_cast<QLabel*>(widget);
            if (label != nullptr && text_areas.count(label)) {
                pieces.push_back({widget, text_areas[label]});
            } else if (auto* shape = dynamic_cast<ShapeWidget*>(widget)) {
                pieces.push_back({widget, shape->geometry()});
            } else {
                pieces.push_back({widget, widget->geometry()});
            }
        }
        int overlaps = 0;
        std::ostringstream overlapping;
        auto overlap = [&](const QString& what, const QString& with, const QRect& a,
                           const QRect& b) {
            if (overlaps++ < 8) {
                overlapping << "\n  " << what.toStdString() << " (" << a.x() << ", " << a.y()
                            << ", " << a.width() << " x " << a.height() << ") and "
                            << with.toStdString() << " (" << b.x() << ", " << b.y() << ", "
                            << b.width() << " x " << b.height() << ")";
            }
        };
        std::set<std::pair<QWidget*, QWidget*>> reported;
        for (const Piece& piece : pieces) {
            const bool text = text_areas.count(qobject_cast<QLabel*>(piece.widget)) > 0;
            const bool button = qobject_cast<QAbstractButton*>(piece.widget) != nullptr;
            if (!text && !button) {
                continue;
            }
            // A button keeps clear of its frame's outline (each text was held to its frame
            // above: it may start on the frame's edge, as the names do, since its letters
            // start below and right of it).
            ShapeWidget* own = frame_holding(piece.widget->geometry());
            if (button && own != nullptr && !inside_of(own).contains(piece.rect)) {
                overlap(name_of(piece.widget), QStringLiteral("the inside of ") + name_of(own),
                        piece.rect, inside_of(own));
            }
            for (const Piece& other : pieces) {
                if (other.widget == piece.widget || other.widget == own ||
                    !other.rect.intersects(piece.rect) ||
                    reported.count({other.widget, piece.widget})) {
                    continue;
                }
                reported.insert({piece.widget, other.widget});
                overlap(name_of(piece.widget), name_of(other.widget), piece.rect, other.rect);
            }
        }
        EXPECT_EQ(overlaps, 0) << overlaps << " texts or buttons overlap a neighbour"
                               << overlapping.str();

        context->state.switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

} // namespace
} // namespace tallaroo::testing
