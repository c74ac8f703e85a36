/*
 * Declares the entry function of each window test suite and pairs it with a name in one constant
 * table, so a suite can be found by name and run through its pointer. A new suite needs both a
 * declaration and a row: with the declaration alone it compiles, but nothing that goes by the
 * table will find it. The table is inline, so several source files can include this header and
 * share one copy.
 */
#pragma once

// The window test classes. Each runs in a process of its own (the build
// registers one test per row, read from this table), under the one
// QApplication of the test program.
int runDialogDriverTests(int argc, char** argv);
// The entry functions are global although the test classes are in quarnel. A class stays private
// to its source file, which includes its own moc output, and this function is the way in from
// outside.
int runPlatformTests(int argc, char** argv);
int runPictureTests(int argc, char** argv);
int runSkinResourceTests(int argc, char** argv);
int runBoardWidgetTests(int argc, char** argv);
int runMainWindowTests(int argc, char** argv);
int runCustomSkinTests(int argc, char** argv);
int runBoardFileTests(int argc, char** argv);
int runStatisticsWindowTests(int argc, char** argv);
int runDialogTests(int argc, char** argv);
int runBestTimesTests(int argc, char** argv);
int runWindowPlayTests(int argc, char** argv);
int runMenuTests(int argc, char** argv);
int runSearch3BVTests(int argc, char** argv);
int runWindowPlaceTests(int argc, char** argv);
int runHelpViewerTests(int argc, char** argv);
int runLabelFitTests(int argc, char** argv);
int runHistoryStoreTests(int argc, char** argv);
int runNoGuessTests(int argc, char** argv);
int runReplayViewerTests(int argc, char** argv);
int runBoardKeyTests(int argc, char** argv);
int runBoardAccessibilityTests(int argc, char** argv);
int runHistoryWindowTests(int argc, char** argv);
int runZoomTests(int argc, char** argv);
int runPauseTests(int argc, char** argv);

// Holds two plain pointers and owns nothing, so the table can be built at compile time from string
// literals and function addresses.
struct QtSuite {
    const char* name;
    // Takes the arguments in the form main gets them, to be passed on to QTest.
    int (*run)(int argc, char** argv);
};

// One suite per line: tests/qt/CMakeLists.txt reads the names from here.
inline constexpr QtSuite kQtSuites[] = {
    {"DialogDriverTests", runDialogDriverTests},
    {"PlatformTests", runPlatformTests},
    {"PictureTests", runPictureTests},
    {"SkinResourceTests", runSkinResourceTests},
    {"BoardWidgetTests", runBoardWidgetTests},
    {"MainWindowTests", runMainWindowTests},
    {"CustomSkinTests", runCustomSkinTests},
    {"BoardFileTests", runBoardFileTests},
    {"StatisticsWindowTests", runStatisticsWindowTests},
    {"DialogTests", runDialogTests},
    {"BestTimesTests", runBestTimesTests},
    {"WindowPlayTests", runWindowPlayTests},
    {"MenuTests", runMenuTests},
    {"Search3BVTests", runSearch3BVTests},
    {"WindowPlaceTests", runWindowPlaceTests},
    {"HelpViewerTests", runHelpViewerTests},
    {"LabelFitTests", runLabelFitTests},
    {"HistoryStoreTests", runHistoryStoreTests},
    {"NoGuessTests", runNoGuessTests},
    {"ReplayViewerTests", runReplayViewerTests},
    {"BoardKeyTests", runBoardKeyTests},
    {"BoardAccessibilityTests", runBoardAccessibilityTests},
    {"HistoryWindowTests", runHistoryWindowTests},
    {"ZoomTests", runZoomTests},
    {"PauseTests", runPauseTests},
};
