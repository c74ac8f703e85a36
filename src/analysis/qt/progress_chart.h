#pragma once

#include "analysis/history_figures.h"

#include <QChartView>

#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace quarnel {

enum class ProgressFigure { time, threeBVPerSecond };

// One figure of a level's won games over the dates they were played, a
// point each, with the personal best up to each date as a step line.
class ProgressChart : public QChartView {
    Q_OBJECT

public:
    ProgressChart(ProgressFigure figure, QWidget* parent = nullptr);

    // `title` names what the points are (the level); no points, no chart.
    void showProgress(const std::vector<ProgressPoint>& points, const QString& title);

    // For tests.
    QScatterSeries* games() const { return games_; }
    QLineSeries* bestLine() const { return best_; }
    QDateTimeAxis* dateAxis() const { return dates_; }

private:
    ProgressFigure figure_;
    QScatterSeries* games_;
    QLineSeries* best_;
    QDateTimeAxis* dates_;
    QValueAxis* values_;
};

}  // namespace quarnel
