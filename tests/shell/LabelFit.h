#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallaroo::testing {

// Whether a label shows all of its text: wrapped labels within their height, others within
// their width.
inline bool text_fits(const QLabel* label) {
    if (label->wordWrap()) {
        return label->heightForWidth(label->width()) <= label->height();
    }
    return label->sizeHint().width() <= label->width();
}

// Labels, buttons and option buttons alike.
inline void expect_every_label_fits(const QWidget& screen) {
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_TRUE(text_fits(label))
                << screen.objectName().toStdString() << ": " << label->objectName().toStdString()
                << " \"" << label->text().toStdString() << "\"";
        }
    }
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            // A push button's size hint has a floor of its own; its caption needs less.
            const int needed = qobject_cast<const QPushButton*>(button) != nullptr
                                   ? button->fontMetrics().horizontalAdvance(button->text()) + 12
                                   : button->sizeHint().width();
            EXPECT_LE(needed, button->width())
                << screen.objectName().toStdString() << ": " << button->objectName().toStdString();
        }
    }
}

} // namespace tallaroo::testing
