#include "RichTextBox.h"

#include "Widgets.h"
#include "WindowScale.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <cmath>

namespace tallaroo {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

int RichTextBox::view_offset_to_position(const std::string& view, int offset) {
    int position = 0;
    const int end = std::min<int>(offset, static_cast<int>(view.size()));
    for (int i = 0; i < end; ++i) {
        // CR LF is one line end in the document; the LF adds nothing.
        if (view[i] == '\n' && i > 0 && view[i - 1] == '\r') {
            continue;
        }
        ++position;
    }
    return position;
}

void RichTextBox::set_view_text(const std::string& cp1252_text) {
    view_ = cp1252_text;
    QString text = from_cp1252(cp1252_text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    setCurrentCharFormat(QTextCharFormat());
    bold_from_ = bold_to_ = -1;
    if (!accessibleDescription().isEmpty()) {
        setAccessibleDescription(QString());
    }
    caret_placed_ = false;
    setPlainText(text);
    apply_right_margin();
    // Formats left by the previous text would otherwise carry over.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    moveCursor(QTextCursor::Start);
}

void RichTextBox::set_right_margin(int pixels) {
    right_margin_ = pixels;
    apply_right_margin();
}

void RichTextBox::apply_right_margin() {
    // The margin is counted from the box's right edge, so the scroll bar takes its share of
    // it; the rest is a margin of the document's own frame, which keeps the text off the edge
    // without leaving an empty strip between the text and the scroll bar.
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setRightMargin(std::max(0, scaled(right_margin_, scale_of(this)) - scroll_bar));
    document()->rootFrame()->setFrameFormat(format);
}

bool RichTextBox::event(QEvent* event) {
    if (event->type() == scale_changed_event()) {
        apply_right_margin();
    }
    return QTextEdit::event(event);
}

void RichTextBox::set_back_colour(const QColor& colour) {
    // On the viewport only: a palette of the box's own would reach its scroll bars, whose
    // painting the style then caches under a key no later box shares (see ClientArea).
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, colour);
    viewport()->setPalette(pal);
}

QColor RichTextBox::back_colour() const {
    return viewport()->palette().color(QPalette::Base);
}

void RichTextBox::make_bold(int start, int length) {
    if (length <= 0) {
        return;
    }
    const int from = view_offset_to_position(view_, start);
    const int to = view_offset_to_position(view_, start + length);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
    bold_from_ = from;
    bold_to_ = to;
    setAccessibleDescription(QStringLiteral("In bold: ") + bold_text());
}

void RichTextBox::set_essay_state(const QString& state_name) {
    if (!name_given_) {
        given_name_ = accessibleName();
        name_given_ = true;
    }
    const QString name =
        state_name.isEmpty() ? given_name_ : QStringLiteral("Essay about ") + state_name;
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    moveCursor(QTextCursor::Start);
    bar->setValue(value);
}

void RichTextBox::place_caret(int offset) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(view_offset_to_position(view_, std::max(0, offset)));
    setTextCursor(cursor);
    ensureCursorVisible();
    caret_placed_ = true;
    reveal_bold();
}

void RichTextBox::reveal_bold() {
    if (bold_from_ < 0 || !caret_placed_) {
        return;
    }
    // The caret alone can leave the clue's sentence just below the visible lines. The box
    // then scrolls on by whole lines, so the top line is never cut in half, and not at all
    // while the sentence is wholly in view.
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    QTextCursor probe(document());
    probe.setPosition(bold_from_);
    const int first_top = cursorRect(probe).top() + value; // document coordinates
    probe.setPosition(bold_to_);
    const int last_bottom = cursorRect(probe).bottom() + value;
    const int height = viewport()->height();
    int target = value;
    if (last_bottom >= value + height) {
        target = line_top_at_or_after(last_bottom - height + 1);
    }
    // A sentence taller than the box shows its start.
    if (first_top < target) {
        target = line_top_at_or_before(first_top);
    }
    if (target == value && value > 0) {
        // The caret's own scrolling may have cut the top line: show it whole when the
        // sentence stays in view, else hide the cut part.
        const int whole = line_top_at_or_before(value);
        target = last_bottom < whole + height ? whole : line_top_at_or_after(value);
        if (first_top < target) {
            target = value;
        }
    }
    if (target != value) {
        bar->setValue(target);
    }
}

int RichTextBox::line_top_at_or_before(int y) const {
    int best = 0;
    for_each_line_top([&](int top) {
        if (top <= y) {
            best = top;
        }
    });
    return best;
}

int RichTextBox::line_top_at_or_after(int y) const {
    int best = -1;
    for_each_line_top([&](int top) {
        if (top >= y && best < 0) {
            best = top;
        }
    });
    return best < 0 ? y : best;
}

template <typename Visit> void RichTextBox::for_each_line_top(Visit visit) const {
    // Scrolling to a line's top leaves the line before it wholly out of view; the first line
    // is shown whole at scroll 0, with the document's margin above it.
    bool first = true;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF block_rect = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            visit(first ? 0 : static_cast<int>(std::ceil(block_rect.top() + lines->lineAt(i).y())));
            first = false;
        }
    }
}

bool RichTextBox::bold_in_view() const {
    if (bold_from_ < 0) {
        return false;
    }
    QTextCursor probe(document());
    probe.setPosition(bold_from_);
    const QRect first = cursorRect(probe);
    probe.setPosition(bold_to_);
    const QRect last = cursorRect(probe);
    return first.top() >= 0 && last.bottom() <= viewport()->height();
}

void RichTextBox::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    // A box filled while hidden learns its real size, and lays its text out again, only once
    // it is shown: scroll when that is done.
    if (caret_placed_) {
        QTimer::singleShot(0, this, [this] {
            ensureCursorVisible();
            reveal_bold();
        });
    }
}

int RichTextBox::caret_offset_in_view() const {
    const int target = textCursor().position();
    int position = 0;
    for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
        if (view_[i] == '\n' && i > 0 && view_[i - 1] == '\r') {
            continue;
        }
        if (position == target) {
            return i;
        }
        ++position;
    }
    return static_cast<int>(view_.size());
}

QString RichTextBox::bold_text() const {
    QString bold;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontWeight() >= QFont::Bold) {
                bold += fragment.text();
            }
        }
    }
    return bold;
}

} // namespace tallaroo

#include "moc_RichTextBox.cpp"
