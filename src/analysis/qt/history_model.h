#pragma once

#include "storage/qt/history_store.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace quarnel {

// The history's games as a table, read from the store a page at a time as
// the view scrolls to them, so a history of any length opens at once. The
// sort and the filter are the store's: changing either starts again from
// the first page.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kPageRows = 100;

    // `separator`: the user's decimal separator, for the figures.
    HistoryModel(const HistoryStore& store, std::string separator, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setFilter(const HistoryFilter& filter);
    const HistoryFilter& filter() const { return filter_; }
    const HistoryOrder& order() const { return order_; }
    // Reads the count and the first page again (a game was added or removed).
    void reload();

    // The games matching the filter, loaded or not.
    int total() const { return total_; }
    const HistoryRow* row(int index) const;
    // The column that shows `column`, or -1.
    static int columnOf(HistoryColumn column);

private:
    const HistoryStore& store_;
    std::string separator_;
    HistoryFilter filter_;
    HistoryOrder order_;
    int total_ = 0;
    std::vector<HistoryRow> rows_;
};

// What the history calls a level and an outcome.
QString levelName(LevelChoice level);
QString outcomeName(GameOutcome outcome);
QString kindName(GameKind kind);
// A level's games of one kind, as a row's and a chart's title ("Expert",
// "Expert no-guess").
QString kindTitle(LevelChoice level, GameKind kind);

}  // namespace quarnel
