/*
 * Feeds stored games to a Qt table view, a page of rows at a time. One table of columns supplies
 * the titles, tooltips, cell texts and sort keys, and a column's place in it is its number in the
 * view. Rows are loaded by fetchMore() alone, which appends pages until the count read by reload()
 * is reached. A new sort order or filter drops the loaded rows and goes through reload() again.
 */
#include "analysis/qt/history_model.h"

#include "analysis/history_figures.h"
#include "platform/text_format.h"

#include <QDateTime>

#include <iterator>
#include <utility>

namespace quarnel {
namespace {

// Dividing by 10.0 rather than 10 keeps the tenth: 123 becomes 12.3, written with the user's
// separator.
std::string tenthsText(std::int16_t tenths, const std::string& separator) {
    return formatFixed(tenths / 10.0, 1, separator);
}

// The text function is a plain pointer, so the lambdas below cannot capture anything and get the
// separator as an argument. A null tooltip means the header shows none.
struct Column {
    const char* title;
    HistoryColumn sortedBy;
    std::string (*text)(const HistoryRow& row, const std::string& separator);
    const char* tooltip;
};

std::string count(long value) { return decimalText(value); }

// One row per column, in the order shown: the title, the store's order
// that sorts by it, and its text.
const Column kColumns[] = {
    {"Date", HistoryColumn::start,
     [](const HistoryRow& row, const std::string&) {
         // Qt turns the seconds into local time here, so the same game reads differently in
         // another time zone.
         return QDateTime::fromSecsSinceEpoch(row.startSeconds).toString("yyyy-MM-dd HH:mm:ss").toStdString();
     },
     "When the game's first cell was uncovered"},
    {"Level", HistoryColumn::level,
     [](const HistoryRow& row, const std::string&) { return levelName(row.level).toStdString(); }, nullptr},
    {"Size", HistoryColumn::size,
     [](const HistoryRow& row, const std::string&) { return count(row.width) + " \u00d7 " + count(row.height); },
     nullptr},
    {"Mines", HistoryColumn::mines, [](const HistoryRow& row, const std::string&) { return count(row.mines); },
     nullptr},
    {"Outcome", HistoryColumn::outcome,
     [](const HistoryRow& row, const std::string&) { return outcomeName(row.outcome).toStdString(); }, nullptr},
    {"Time", HistoryColumn::time,
     [](const HistoryRow& row, const std::string& separator) { return tenthsText(row.timeTenths, separator); },
     "Seconds"},
    {"3BV", HistoryColumn::threeBV, [](const HistoryRow& row, const std::string&) { return count(row.threeBV); },
     "Bechtel's Board Benchmark Value"},
    {"Solved", HistoryColumn::solved3BV, [](const HistoryRow& row, const std::string&) { return count(row.solved3BV); },
     "3BV solved"},
    {"Left", HistoryColumn::leftClicks, [](const HistoryRow& row, const std::string&) { return count(row.leftClicks); },
     nullptr},
    {"Right", HistoryColumn::rightClicks,
     [](const HistoryRow& row, const std::string&) { return count(row.rightClicks); }, nullptr},
    {"Middle", HistoryColumn::middleClicks,
     [](const HistoryRow& row, const std::string&) { return count(row.middleClicks); }, nullptr},
    {"3BV/s", HistoryColumn::threeBVPerSecond,
     [](const HistoryRow& row, const std::string& separator) {
         return figureText(threeBVPerSecond(row), 2, separator);
     },
     "Solved 3BV per second"},
    {"IOE", HistoryColumn::efficiency,
     [](const HistoryRow& row, const std::string& separator) { return figureText(efficiency(row), 2, separator); },
     "3BV per click"},
    {"Correctness", HistoryColumn::correctness,
     [](const HistoryRow& row, const std::string& separator) { return figureText(correctness(row), 2, separator); },
     "Useful clicks per click"},
    {"Throughput", HistoryColumn::throughput,
     [](const HistoryRow& row, const std::string& separator) { return figureText(throughput(row), 2, separator); },
     "Solved 3BV per useful click"},
    {"Best times", HistoryColumn::eligible,
     [](const HistoryRow& row, const std::string&) { return std::string(row.eligible ? "yes" : "no"); },
     "Whether the time could enter the best times (nothing marked the game as cheated)"},
    {"No guess", HistoryColumn::kind,
     [](const HistoryRow& row, const std::string&) {
         return std::string(row.kind == GameKind::noGuess ? "yes" : "no");
     },
     "Whether the board was dealt at the first click to be cleared without guessing (No-guess boards)"},
};

// Taken from the table, so a new entry there widens the model without a second number to keep in
// step.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

}  // namespace

// The none level leaves the switch and shares "Other" with any value outside the enum.
QString levelName(LevelChoice level) {
    switch (level) {
    case LevelChoice::beginner: return "Beginner";
    case LevelChoice::intermediate: return "Intermediate";
    case LevelChoice::expert: return "Expert";
    case LevelChoice::custom: return "Custom";
    case LevelChoice::none: break;
    }
    return "Other";
}

QString outcomeName(GameOutcome outcome) {
    switch (outcome) {
    case GameOutcome::won: return "Won";
    case GameOutcome::lost: return "Lost";
    case GameOutcome::abandoned: return "Abandoned";
    }
    return QString();
}

QString kindName(GameKind kind) { return kind == GameKind::noGuess ? "No guess" : "Ordinary"; }

QString kindTitle(LevelChoice level, GameKind kind) {
    return kind == GameKind::noGuess ? levelName(level) + " no-guess" : levelName(level);
}

// Loading here gives a view its first page as soon as the model is attached. The store is held by
// reference and has to outlive the model.
HistoryModel::HistoryModel(const HistoryStore& store, std::string separator, QObject* parent)
    : QAbstractTableModel(parent), store_(store), separator_(std::move(separator)) {
    reload();
}

// Reports the rows loaded so far, not total_; the view learns of the rest through canFetchMore().
// A valid parent gets 0 because the rows of a flat table have no children.
int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

// An index outside the loaded rows or the columns gives an empty value. Outcome is column 4, so
// columns 5 to 16 align right and the first five keep the view's default.
QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    const HistoryRow* game = row(index.row());
    if (!game || index.column() < 0 || index.column() >= kColumnCount) return {};
    const Column& column = kColumns[index.column()];
    if (role == Qt::DisplayRole) return QString::fromStdString(column.text(*game, separator_));
    // Figures line up on their decimal separators; names and dates read from the left.
    if (role == Qt::TextAlignmentRole && index.column() > columnOf(HistoryColumn::outcome))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kColumns[section].title);
    if (role == Qt::ToolTipRole && kColumns[section].tooltip) return QString::fromUtf8(kColumns[section].tooltip);
    return {};
}

bool HistoryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && static_cast<int>(rows_.size()) < total_;
}

// The number of loaded rows serves as the offset into the store and as the first new row. With 250
// matching games, successive calls start at 0, 100 and 200, the last bringing 50.
void HistoryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int first = static_cast<int>(rows_.size());
    std::vector<HistoryRow> page = store_.page(filter_, order_, first, kPageRows);
    // Lowering total_ to what is loaded makes canFetchMore() false; otherwise the view could go on
    // asking for a page that comes back empty.
    if (page.empty()) {
        // Another copy of the game removed games since the count: there is no more.
        total_ = first;
        return;
    }
    // Qt wants the last row inclusive, hence the -1: 50 rows after the first 100 are rows 100 to
    // 149. The announcement has to come before rows_ grows.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

// Asking for the order already in force returns early, which keeps the loaded pages and saves a
// read of the store.
void HistoryModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumnCount) return;
    const HistoryOrder wanted{kColumns[column].sortedBy, order == Qt::DescendingOrder};
    if (wanted.column == order_.column && wanted.descending == order_.descending) return;
    order_ = wanted;
    reload();
}

void HistoryModel::setFilter(const HistoryFilter& filter) {
    filter_ = filter;
    reload();
}

// The first page is fetched only after the reset has ended, since a row insertion must not be
// nested in it. Whoever listens to modelReset therefore sees the new total_ but no rows yet.
void HistoryModel::reload() {
    beginResetModel();
    rows_.clear();
    total_ = store_.count(filter_);
    endResetModel();
    fetchMore(QModelIndex());
}

// The pointer leads into rows_, so the next fetchMore() or reload() can invalidate it. Copy what
// is needed before anything that may load rows.
const HistoryRow* HistoryModel::row(int index) const {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(index)];
}

int HistoryModel::columnOf(HistoryColumn column) {
    for (int c = 0; c < kColumnCount; ++c)
        if (kColumns[c].sortedBy == column) return c;
    return -1;
}

}  // namespace quarnel
