#pragma once

#include "ratio_reporter.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>

namespace quarnel::bench {

// The offscreen platform's screen is 800 x 600 unless configured: too small
// for a 40 x 40 board, which the layout would refuse with a message box.
inline std::filesystem::path writeScreenConfiguration(const std::string& program) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (program + "_screen_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return path;
}

// The offscreen platform warns at every fixed-size window that it cannot pass
// size hints on; that says nothing about the benchmarks.
inline void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains("propagateSizeHints")) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The main() of a window benchmark program: the offscreen platform on a large
// screen unless the caller chose a platform (QT_QPA_PLATFORM), the program's
// application object, and every benchmark, with the ratios of the figures
// that have a yardstick.
template <class Application = QApplication>
int runWindowBenchmarks(int argc, char** argv, const std::string& program, std::span<const Ratio> ratios = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::filesystem::path screen;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        screen = writeScreenConfiguration(program);
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str());
    }
    qInstallMessageHandler(dropSizeHintWarnings);
    {
        Application application(argc, argv);
        if (ratios.empty()) {
            benchmark::RunSpecifiedBenchmarks();
        } else {
            RatioReporter reporter(ratios);
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        benchmark::Shutdown();
    }
    if (!screen.empty()) std::filesystem::remove(screen);
    return 0;
}

}  // namespace quarnel::bench
