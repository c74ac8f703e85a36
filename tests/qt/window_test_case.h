#pragma once

#include <QObject>

namespace quarnel::testing {

// Fails the running test when it left a window of the program open, naming
// each one, and closes them, with their deferred deletes, so that the next
// test starts with none.
void closeLeftoverWindows();

// Base of every window test class: after each test function, no window may
// be left open. A class with a cleanup() of its own calls
// closeLeftoverWindows() from it.
class WindowTestCase : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeLeftoverWindows(); }
};

}  // namespace quarnel::testing
