#include <QApplication>

#include "qt_suites.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    failures += runPlatformTests(argc, argv);
    failures += runPictureTests(argc, argv);
    failures += runSkinResourceTests(argc, argv);
    failures += runBoardWidgetTests(argc, argv);
    failures += runMainWindowTests(argc, argv);
    failures += runCustomSkinTests(argc, argv);
    failures += runBoardFileTests(argc, argv);
    failures += runStatisticsWindowTests(argc, argv);
    failures += runDialogTests(argc, argv);
    failures += runBestTimesTests(argc, argv);
    failures += runWindowPlayTests(argc, argv);
    failures += runMenuTests(argc, argv);
    failures += runSearch3BVTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
