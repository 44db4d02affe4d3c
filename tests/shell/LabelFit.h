#pragma once

#include <QLabel>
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

inline void expect_every_label_fits(const QWidget& screen) {
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_TRUE(text_fits(label))
                << screen.objectName().toStdString() << ": " << label->objectName().toStdString()
                << " \"" << label->text().toStdString() << "\"";
        }
    }
}

} // namespace tallaroo::testing
