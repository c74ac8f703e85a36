#include "qt_suites.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <vector>

// quarnel_qt_tests [suite] [Qt Test options and functions]
//
// With a suite's name first, runs that suite alone (as ctest does, one
// process per suite); without one, every suite in turn.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Settings, history and caches go to a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);

    std::vector<char*> args(argv, argv + argc);
    const QtSuite* chosen = nullptr;
    if (args.size() > 1 && args[1][0] != '-') {
        for (const QtSuite& suite : kQtSuites)
            if (std::strcmp(suite.name, args[1]) == 0) chosen = &suite;
        if (!chosen) {
            std::fprintf(stderr, "No test suite named \"%s\". The suites are:\n", args[1]);
            for (const QtSuite& suite : kQtSuites) std::fprintf(stderr, "  %s\n", suite.name);
            return 2;
        }
        args.erase(args.begin() + 1);
    }
    const int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    if (chosen) return chosen->run(count, args.data()) == 0 ? 0 : 1;

    int failures = 0;
    for (const QtSuite& suite : kQtSuites) failures += suite.run(count, args.data());
    return failures == 0 ? 0 : 1;
}
