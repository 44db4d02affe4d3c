#pragma once

#include <QTextEdit>
#include <string>

namespace tallaroo {

// The box every essay view uses. Offsets given to it are those of the essay reader, which
// count the CR LF of a line end as two characters; the box translates them to its own
// positions, where a line end is one.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the text (CP-1252 bytes) and clears any bold.
    void set_view_text(const std::string& cp1252_text);
    const std::string& view_text() const { return view_; }
    // The right margin inside the box's width, in pixels: the text ends this far short of
    // the box's right edge, the scroll bar included.
    void set_right_margin(int pixels);
    void set_back_colour(const QColor& colour);
    QColor back_colour() const;
    // Makes the range bold; a zero length does nothing. A screen reader hears the bold text
    // once after the box's name, as its description.
    void make_bold(int start, int length);
    // Names the box for a screen reader by the state whose essay it shows ("Essay about
    // ALASKA"); an empty name leaves the name the box was given.
    void set_essay_state(const QString& state_name);
    // Puts the caret at the offset (clamped to the end of the text) and scrolls to it; when
    // that leaves the bold sentence out of sight, scrolls on just far enough to show it.
    void place_caret(int offset);
    int caret_offset_in_view() const;

    // The document position of a view offset.
    static int view_offset_to_position(const std::string& view, int offset);
    // The bold text currently shown, in the box's own characters (for tests and checks).
    QString bold_text() const;
    // True when the whole bold range lies inside the visible part of the box.
    bool bold_in_view() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // Tabbing into the box puts the caret at the essay's start, where a screen reader begins
    // to read, and leaves the text scrolled where it was.
    void focusInEvent(QFocusEvent* event) override;

private:
    void apply_right_margin();
    void reveal_bold();
    // Scroll values that put a whole line at the top of the box (document coordinates).
    int line_top_at_or_before(int y) const;
    int line_top_at_or_after(int y) const;
    template <typename Visit> void for_each_line_top(Visit visit) const;

    std::string view_;
    QString given_name_;
    bool name_given_ = false;
    int right_margin_ = 0;
    int bold_from_ = -1; // document positions of the bold range, -1 when none
    int bold_to_ = -1;
    bool caret_placed_ = false;
};

} // namespace tallaroo
