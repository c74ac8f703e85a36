/*
 * Builds the history window and keeps its parts in step: filter boxes, the table of games, the
 * figures per level and two charts. A change in a box becomes a filter for the model, while the
 * figures and charts read the store directly. Deletions go to the store, whose change callback
 * then refreshes the window. Watching, exporting and importing are only announced as signals, for
 * the owner to carry out. The callback holds a pointer to the window, so it is cleared on closing
 * and on destruction.
 */
#include "analysis/qt/history_window.h"

#include "analysis/history_figures.h"
#include "analysis/qt/history_model.h"
#include "analysis/qt/progress_chart.h"
#include "platform/text_format.h"
#include "storage/qt/history_store.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

// LevelChoice::none is left out, so games with it show only under "All levels" and get no row of
// figures. The same order serves the level box and the figures table.
constexpr LevelChoice kLevels[] = {LevelChoice::beginner, LevelChoice::intermediate, LevelChoice::expert,
                                   LevelChoice::custom};
constexpr GameOutcome kOutcomes[] = {GameOutcome::won, GameOutcome::lost, GameOutcome::abandoned};
constexpr GameKind kKinds[] = {GameKind::ordinary, GameKind::noGuess};

// The order has to match the texts built in showLevelFigures(). The static assertions compare only
// the lengths, so swapping two titles would still compile.
constexpr const char* kFigureTitles[] = {"Played",     "Won",          "Win %",         "Best time",
                                         "Best 3BV/s", "Last 10 wins", "Last 100 wins", "Longest streak"};
constexpr const char* kFigureTips[] = {nullptr,
                                       nullptr,
                                       nullptr,
                                       "Fastest win that could enter the best times",
                                       "Fastest win's 3BV per second",
                                       "Average time of the newest 10 wins that could enter the best times",
                                       "Average time of the newest 100 wins that could enter the best times",
                                       "Most wins in a row"};
static_assert(std::size(kFigureTitles) == std::size(kFigureTips));

constexpr char kTitle[] = "History";

// A missing average stays missing instead of turning into 0; 123 tenths give 12.3 seconds.
std::optional<double> seconds(std::optional<double> tenths) {
    if (!tenths) return std::nullopt;
    return *tenths / 10.0;
}

}  // namespace

HistoryWindow::HistoryWindow(HistoryStore& store, std::string separator, QWidget* owner)
    // A window of its own, owned by the game's window so that it stays with
    // it and cannot outlive the store the program keeps beside it.
    : QWidget(owner, Qt::Window), store_(store), separator_(std::move(separator)) {
    // Closing deletes the window, so a pointer kept elsewhere must be dropped when closed() is
    // emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setObjectName("frmHistory");

    level_ = new QComboBox;
    level_->setObjectName("cboLevel");
    // The first entry carries no data. The rest of the code therefore tests for an index above 0
    // before it reads currentData().
    level_->addItem("All levels");
    for (LevelChoice level : kLevels) level_->addItem(levelName(level), static_cast<int>(level));
    outcome_ = new QComboBox;
    outcome_->setObjectName("cboOutcome");
    outcome_->addItem("All outcomes");
    for (GameOutcome outcome : kOutcomes) outcome_->addItem(outcomeName(outcome), static_cast<int>(outcome));
    kind_ = new QComboBox;
    kind_->setObjectName("cboKind");
    kind_->addItem("All games");
    for (GameKind kind : kKinds) kind_->addItem(kindName(kind), static_cast<int>(kind));

    auto addButton = [this](QHBoxLayout* row, const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        // button() looks the buttons up by this name later, so a rename has to be made in both
        // places.
        button->setObjectName(name);
        row->addWidget(button);
        return button;
    };
    auto* choices = new QHBoxLayout;
    auto* levelLabel = new QLabel("&Level:");
    levelLabel->setBuddy(level_);
    auto* outcomeLabel = new QLabel("&Outcome:");
    outcomeLabel->setBuddy(outcome_);
    choices->addWidget(levelLabel);
    choices->addWidget(level_);
    choices->addWidget(outcomeLabel);
    choices->addWidget(outcome_);
    auto* kindLabel = new QLabel("&Kind:");
    kindLabel->setBuddy(kind_);
    choices->addWidget(kindLabel);
    choices->addWidget(kind_);
    choices->addStretch();
    QPushButton* watch = addButton(choices, "cmdWatch", "&Watch");
    QPushButton* exportGame = addButton(choices, "cmdExport", "&Export...");
    QPushButton* importGame = addButton(choices, "cmdImport", "&Import...");
    QPushButton* deleteOne = addButton(choices, "cmdDeleteGame", "&Delete Game...");
    QPushButton* deleteAll = addButton(choices, "cmdDeleteLevel", "Delete Le&vel...");

    model_ = new HistoryModel(store_, separator_, this);
    table_ = new QTableView;
    table_->setObjectName("tblGames");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSortingEnabled(true);
    // Newest first, as the model starts; setting the indicator sorts again,
    // which the model sees is its own order and skips.
    table_->horizontalHeader()->setSortIndicator(HistoryModel::columnOf(HistoryColumn::start), Qt::DescendingOrder);
    table_->resizeColumnsToContents();

    // A row per level, and one more for a level's no-guess games once it has any.
    figures_ = new QTableWidget(0, static_cast<int>(std::size(kFigureTitles)));
    figures_->setObjectName("tblLevelFigures");
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < static_cast<int>(std::size(kFigureTitles)); ++c) {
        auto* header = new QTableWidgetItem(kFigureTitles[c]);
        if (kFigureTips[c]) header->setToolTip(kFigureTips[c]);
        figures_->setHorizontalHeaderItem(c, header);
    }
    // No scroll bar is needed because showLevelFigures() sets the height to fit the rows.
    figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    timeChart_ = new ProgressChart(ProgressFigure::time);
    timeChart_->setObjectName("chartTime");
    speedChart_ = new ProgressChart(ProgressFigure::threeBVPerSecond);
    speedChart_->setObjectName("chartSpeed");
    charts_ = new QWidget;
    auto* chartRow = new QHBoxLayout(charts_);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->addWidget(timeChart_);
    chartRow->addWidget(speedChart_);
    noChart_ = new QLabel;
    noChart_->setObjectName("lblNoChart");
    noChart_->setAlignment(Qt::AlignCenter);

    auto* lower = new QWidget;
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->addWidget(figures_);
    // The charts and the sentence take the same space below the figures; showCharts() shows one
    // and hides the other.
    lowerColumn->addWidget(charts_, 1);
    lowerColumn->addWidget(noChart_, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 360});

    // Installing the layout on the window gives the widgets created above without a parent their
    // owner, so they are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->addLayout(choices);
    column->addWidget(splitter, 1);
    resize(1280, 800);

    // Connected only now because filling an empty box already emits currentIndexChanged, and
    // applyFilter() needs the model, which did not exist then.
    connect(level_, &QComboBox::currentIndexChanged, this, [this] {
        applyFilter();
        showCharts();
    });
    // The charts are left alone here: they plot wins only, whatever outcome is chosen.
    connect(outcome_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        applyFilter();
        showCharts();
    });
    // setModel() creates the selection model, so this connection has to follow it.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); });
    // A reset clears the selection without emitting selectionChanged, so the buttons would stay
    // enabled with nothing selected. It also covers a change of level, since applyFilter() ends in
    // a reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateButtons(); });
    connect(watch, &QPushButton::clicked, this, [this] {
        if (const qint64 id = selectedGame()) emit watchRequested(id);
    });
    connect(exportGame, &QPushButton::clicked, this, [this] {
        if (const qint64 id = selectedGame()) emit exportRequested(id);
    });
    connect(importGame, &QPushButton::clicked, this, [this] { emit importRequested(); });
    connect(deleteOne, &QPushButton::clicked, this, [this] { deleteGame(); });
    connect(deleteAll, &QPushButton::clicked, this, [this] { deleteLevel(); });

    // The store has a single callback, and setting it does not call it, so the three calls below
    // fill the window the first time.
    store_.changed = [this] { refresh(); };
    showLevelFigures();
    showCharts();
    updateButtons();
}

// Needed for a window deleted along with its owner, which gets no close event: a later change in
// the store would otherwise call into a destroyed object.
HistoryWindow::~HistoryWindow() { store_.changed = nullptr; }

// Returns 0 for no selection, and callers treat 0 as no game. The table allows one selected row,
// so the front one is the only one.
qint64 HistoryWindow::selectedGame() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return 0;
    const HistoryRow* row = model_->row(rows.front().row());
    return row ? row->id : 0;
}

QPushButton* HistoryWindow::button(const char* name) const { return findChild<QPushButton*>(name); }

// The callback goes before closed() is emitted, so a store change made by a listener no longer
// refreshes a window that is closing.
void HistoryWindow::closeEvent(QCloseEvent* event) {
    store_.changed = nullptr;
    emit closed();
    QWidget::closeEvent(event);
}

// Starts from a fresh filter each time, so a box back at its first entry drops its condition. With
// Expert chosen and the other boxes at the top, only the level is set.
void HistoryWindow::applyFilter() {
    HistoryFilter filter;
    if (level_->currentIndex() > 0) filter.level = static_cast<LevelChoice>(level_->currentData().toInt());
    if (outcome_->currentIndex() > 0) filter.outcome = static_cast<GameOutcome>(outcome_->currentData().toInt());
    if (kind_->currentIndex() > 0) filter.kind = static_cast<GameKind>(kind_->currentData().toInt());
    model_->setFilter(filter);
}

// The buttons need no call of their own, as the model's reset updates them. The reset also loses
// the selection and the pages loaded by scrolling.
void HistoryWindow::refresh() {
    model_->reload();
    showLevelFigures();
    showCharts();
}

// With "All games" chosen the charts fall back to ordinary games, so wins of the two kinds are
// never mixed in one curve.
GameKind HistoryWindow::chartedKind() const {
    return kind_->currentIndex() > 0 ? static_cast<GameKind>(kind_->currentData().toInt()) : GameKind::ordinary;
}

// Covers every level in kLevels whatever the boxes say. Four levels give four rows, or five once
// one of them has a no-guess game, up to eight.
void HistoryWindow::showLevelFigures() {
    struct Row {
        QString title;
        LevelFigures figures;
    };
    std::vector<Row> rows;
    for (LevelChoice level : kLevels) {
        rows.push_back({levelName(level), store_.levelFigures(level, GameKind::ordinary)});
        const LevelFigures noGuess = store_.levelFigures(level, GameKind::noGuess);
        if (noGuess.played > 0) rows.push_back({kindTitle(level, GameKind::noGuess), noGuess});
    }
    // Shrinking the count removes leftover rows, and setItem() below replaces and deletes old
    // items, so the table can be refilled without clearing it.
    figures_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        figures_->setVerticalHeaderItem(r, new QTableWidgetItem(rows[r].title));
        const LevelFigures& figures = rows[r].figures;
        const std::optional<double> best =
            figures.bestTimeTenths ? std::optional<double>(*figures.bestTimeTenths / 10.0) : std::nullopt;
        const std::string texts[] = {
            decimalText(figures.played),
            decimalText(figures.won),
            figureText(figures.winPercentage, 1, separator_),
            figureText(best, 1, separator_),
            figureText(figures.best3BVPerSecond, 2, separator_),
            figureText(seconds(figures.averageOfLast10Tenths), 1, separator_),
            figureText(seconds(figures.averageOfLast100Tenths), 1, separator_),
            decimalText(figures.longestWinningStreak),
        };
        // Catches a figure added without a title, or the reverse; the order still has to be kept
        // by hand.
        static_assert(std::size(texts) == std::size(kFigureTitles));
        for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(texts[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figures_->setItem(r, c, item);
        }
    }
    figures_->resizeColumnsToContents();
    // Its rows and no more: the charts take the rest.
    int height = figures_->horizontalHeader()->height() + 2 * figures_->frameWidth();
    // A header of 25, a frame of 1 on each side and four rows of 30 would come to 25 + 2 + 120 =
    // 147 pixels.
    for (int r = 0; r < figures_->rowCount(); ++r) height += figures_->rowHeight(r);
    figures_->setFixedHeight(height);
}

// Uses the level and kind boxes. The sentence set first stands when no level is chosen; a level
// without wins replaces it, for example with "No Expert no-guess game won yet."
void HistoryWindow::showCharts() {
    std::vector<ProgressPoint> points;
    QString none = "Choose a level to chart its wins.";
    if (level_->currentIndex() > 0) {
        const auto level = static_cast<LevelChoice>(level_->currentData().toInt());
        const GameKind kind = chartedKind();
        points = progress(store_.wins(level, kind));
        const QString title = kindTitle(level, kind);
        none = QString("No %1 game won yet.").arg(title);
        timeChart_->showProgress(points, title + ": time of each win");
        speedChart_->showProgress(points, title + ": 3BV/s of each win");
    } else {
        // Empties both charts, so points of the level chosen before do not linger in the hidden
        // widgets.
        timeChart_->showProgress({}, QString());
        speedChart_->showProgress({}, QString());
    }
    // Empty axes say nothing: a sentence in their place says why.
    charts_->setVisible(!points.empty());
    noChart_->setVisible(points.empty());
    noChart_->setText(none);
}

void HistoryWindow::updateButtons() {
    const bool selected = selectedGame() != 0;
    button("cmdWatch")->setEnabled(selected);
    button("cmdExport")->setEnabled(selected);
    button("cmdDeleteGame")->setEnabled(selected);
    // Deleting a level depends on the level box and not on the selected row. The count ignores the
    // outcome and kind boxes, so the button can be enabled while the filtered table is empty.
    const bool levelChosen = level_->currentIndex() > 0;
    button("cmdDeleteLevel")
        ->setEnabled(levelChosen &&
                     store_.count({static_cast<LevelChoice>(level_->currentData().toInt()), std::nullopt}) > 0);
}

void HistoryWindow::deleteGame() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const HistoryRow* row = model_->row(rows.front().row());
    if (!row) return;
    // The id is copied before the question because the message box runs its own event loop. A
    // reload during it would leave the row pointer dangling.
    const qint64 id = row->id;
    // Column 0 is the date, so the question shows the start time just as the table does.
    const QString when = model_->data(model_->index(rows.front().row(), 0)).toString();
    const QString question = QString("Delete the %1 game of %2 from the history?").arg(levelName(row->level), when);
    // No is the default button, so pressing Enter by reflex deletes nothing.
    if (QMessageBox::question(this, kTitle, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    // The store's change brings the window up to date.
    store_.remove(id);
}

void HistoryWindow::deleteLevel() {
    if (level_->currentIndex() <= 0) return;
    const auto level = static_cast<LevelChoice>(level_->currentData().toInt());
    // Counted for the wording only, again without the outcome and kind boxes: 12 expert games give
    // "Delete all 12 Expert games from the history?"
    const int games = store_.count({level, std::nullopt});
    const QString question = QString("Delete all %1 %2 games from the history?").arg(games).arg(levelName(level));
    if (QMessageBox::question(this, kTitle, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    store_.removeLevel(level);
}

}  // namespace quarnel
