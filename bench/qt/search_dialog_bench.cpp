// The 3BV search as a player runs it: the real dialog on the real game
// window, its search button clicked, until the search has gone through 999
// thousand Expert boards that cannot match and shows its last text. The
// clock is the platform's own, and the events run whenever the search lets
// them, repaints of its progress included. Timed per board, against the deal
// alone in the same run.

#include "../bench_game.h"
#include "../deal_yardstick.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "input/main_form.h"
#include "platform/qt/qt_platform.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Game = quarnel::bench::BenchGame<quarnel::QtPlatform>;

void BM_DialogSearchPerBoard(benchmark::State& state) {
    Game g(30, 16, 99);
    g.window.action(g.game.menu.Search3BV)->trigger();
    auto* dialog = qobject_cast<quarnel::Search3BVDialog*>(g.platform.window(quarnel::WindowId::Search3BV));
    if (dialog == nullptr) {
        state.SkipWithError("the 3BV Search dialog did not open");
        return;
    }
    quarnel::bench::waitUntilExposed(*dialog);
    dialog->exactlyButton()->click();
    dialog->targetBox()->setText("9999");
    dialog->numberBox()->setText("999");

    double seconds = 0.0;
    double boards = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The search runs inside the click, and the click returns with it.
        dialog->searchButton()->click();
        const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int checked = dialog->core().boardsChecked();
        if (checked != 999000) {
            state.SkipWithError("the search did not go through 999 thousand boards");
            break;
        }
        seconds += taken;
        boards += checked;
        state.SetIterationTime(taken / checked);
    }
    state.counters["seconds_per_search"] = seconds / static_cast<double>(state.iterations());
    state.counters["ns_per_board"] = seconds * 1e9 / boards;
    g.platform.closeWindow(quarnel::WindowId::Search3BV);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DialogSearchPerBoard)->Unit(benchmark::kNanosecond)->UseManualTime()->Iterations(3);

// The yardstick, in this program too (deal_yardstick.h).
void BM_DealAloneExpert(benchmark::State& state) { quarnel::bench::dealAloneExpert(state); }
BENCHMARK(BM_DealAloneExpert)->Unit(benchmark::kNanosecond);

}  // namespace
