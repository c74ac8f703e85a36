#pragma once

// Each suite runs under the one QApplication of the test program.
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
