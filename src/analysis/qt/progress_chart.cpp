#include "analysis/qt/progress_chart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quarnel {
namespace {

constexpr double kMarkerPixels = 6.0;
constexpr double kMillisecondsPerSecond = 1000.0;

std::optional<double> valueOf(const ProgressPoint& point, ProgressFigure figure) {
    if (figure == ProgressFigure::time) return point.seconds;
    return point.threeBVPerSecond;
}

std::optional<double> bestOf(const ProgressPoint& point, ProgressFigure figure) {
    return figure == ProgressFigure::time ? point.bestSeconds : point.best3BVPerSecond;
}

}  // namespace

ProgressChart::ProgressChart(ProgressFigure figure, QWidget* parent)
    : QChartView(parent),
      figure_(figure),
      games_(new QScatterSeries),
      best_(new QLineSeries),
      dates_(new QDateTimeAxis),
      values_(new QValueAxis) {
    const bool time = figure == ProgressFigure::time;
    games_->setName(time ? "Time of a won game (s)" : "3BV/s of a won game");
    games_->setMarkerSize(kMarkerPixels);
    games_->setPen(Qt::NoPen);
    best_->setName("Personal best");
    QPen pen(QColor(200, 0, 0));
    pen.setWidth(2);
    best_->setPen(pen);

    auto* chart = new QChart;
    chart->addSeries(games_);
    chart->addSeries(best_);
    dates_->setFormat("yyyy-MM-dd");
    dates_->setTickCount(5);
    values_->setLabelFormat(time ? "%.0f" : "%.2f");
    values_->setTitleText(time ? "Seconds" : "3BV/s");
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    for (QXYSeries* series : {static_cast<QXYSeries*>(games_), static_cast<QXYSeries*>(best_)}) {
        series->attachAxis(dates_);
        series->attachAxis(values_);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view starts with an empty chart of its own, which it lets go of
    // rather than deletes when given another.
    QChart* const empty = this->chart();
    setChart(chart);
    delete empty;
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(280, 220);
}

void ProgressChart::showProgress(const std::vector<ProgressPoint>& points, const QString& title) {
    QList<QPointF> games;
    QList<QPointF> best;
    games.reserve(static_cast<qsizetype>(points.size()));
    std::optional<double> lastBest;
    double low = 0.0;
    double high = 1.0;
    for (const ProgressPoint& point : points) {
        const double x = static_cast<double>(point.startSeconds) * kMillisecondsPerSecond;
        if (const std::optional<double> value = valueOf(point, figure_)) {
            games.append({x, *value});
            high = std::max(high, *value);
        }
        // A step: the best holds until the game that betters it.
        if (const std::optional<double> value = bestOf(point, figure_); value && value != lastBest) {
            if (lastBest) best.append({x, *lastBest});
            best.append({x, *value});
            lastBest = value;
        }
    }
    if (!points.empty() && lastBest) {
        best.append({static_cast<double>(points.back().startSeconds) * kMillisecondsPerSecond, *lastBest});
    }
    games_->replace(games);
    best_->replace(best);
    chart()->setTitle(title);

    if (!points.empty()) {
        // A margin either side keeps the first and last games off the axes'
        // ends: a fiftieth of the span, and an hour at least for one day's games.
        const std::int64_t span = points.back().startSeconds - points.front().startSeconds;
        const std::int64_t margin = std::max<std::int64_t>(3600, span / 50);
        // Games of a few days apart would all be labelled the same date.
        constexpr std::int64_t kDatesOnlyFrom = 3 * 24 * 3600;
        dates_->setFormat(span + 2 * margin < kDatesOnlyFrom ? "MM-dd HH:mm" : "yyyy-MM-dd");
        dates_->setRange(QDateTime::fromSecsSinceEpoch(points.front().startSeconds - margin),
                         QDateTime::fromSecsSinceEpoch(points.back().startSeconds + margin));
    }
    values_->setRange(low, high * 1.1);
    values_->applyNiceNumbers();
}

}  // namespace quarnel
