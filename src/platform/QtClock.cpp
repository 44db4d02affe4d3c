/*
 * Reads the system clock for the time of day and the date, and a timer started in the constructor
 * for elapsed seconds.
 */
#include "QtServices.h"

#include <QDateTime>

namespace tallaroo {

QtClock::QtClock() {
    monotonic_.start();
}

double QtClock::seconds_since_midnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

Date QtClock::today() const {
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

double QtClock::monotonic_seconds() const {
    return monotonic_.nsecsElapsed() / 1e9;
}

} // namespace tallaroo
