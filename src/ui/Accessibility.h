#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QMenuBar;
class QWidget;

namespace tallaroo {

// What screen readers need beyond Qt's own accessibility: every window of the program reads as
// a frame with its title, and labels marked by announce_changes read as notifications, so
// that a verdict, a banner or a new score is spoken when it appears or changes. Installed
// once; every screen calls it as it is built.
void install_accessibility();

// Marks a label whose appearance and changes a screen reader should announce.
void announce_changes(QLabel* label);

// A notification that only screen readers perceive: it paints nothing and takes no input.
// Screen readers speak a notification as it appears, not when the text of a control they are
// already on changes, so say() shows it anew with the text.
class Announcer {
public:
    explicit Announcer(QWidget* parent);
    void say(const QString& text);
    // Says what text() gives (when it is not empty) once, the first time the window becomes
    // active: a screen reader ignores a notification of a window not yet active, and does not
    // speak the labels a window opens with.
    void say_once_active(QWidget* window, std::function<QString()> text);
    QLabel* label() const { return label_; }

private:
    QLabel* label_;
};

// The parts as one utterance: each a sentence ending in its own mark or a full stop, with the
// runs of blanks that captions hold for their layout read as one.
QString as_sentences(const QStringList& parts);

// F10 or a tap of Alt in the window puts the menu bar under the keyboard, its first menu
// marked: the arrows move along it and open a menu, Enter chooses, Escape leaves. The
// captions carry no access keys, so this is the keyboard's way into the menus.
void open_menus_on_f10(QMenuBar* menu_bar, QWidget* window);

} // namespace tallaroo
