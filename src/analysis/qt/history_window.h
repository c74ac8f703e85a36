#pragma once

#include "engine/game_record.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace quarnel {

class HistoryModel;
class HistoryStore;
class ProgressChart;

// The history of games on screen, beside the game and disabling nothing: the
// games as a table (sorted by a click on a column's title, filtered by level,
// outcome and kind), each level's figures (its no-guess games in a row of
// their own), the chosen level's won games of the chosen kind charted with
// the personal bests, and deleting a game or a level's games after a
// question. It follows the store while it is open, so a game that ends
// appears in it.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // `separator`: the user's decimal separator, for the figures.
    HistoryWindow(HistoryStore& store, std::string separator, QWidget* owner);
    ~HistoryWindow() override;

    // The selected game's id, or 0.
    qint64 selectedGame() const;

    // For tests.
    QTableView* table() const { return table_; }
    HistoryModel* model() const { return model_; }
    QComboBox* levelChoice() const { return level_; }
    QComboBox* outcomeChoice() const { return outcome_; }
    QComboBox* kindChoice() const { return kind_; }
    QTableWidget* levelFigures() const { return figures_; }
    ProgressChart* timeChart() const { return timeChart_; }
    ProgressChart* speedChart() const { return speedChart_; }
    // The charts are on show (a level with wins is chosen).
    bool chartsShown() const { return !charts_->isHidden(); }
    QPushButton* button(const char* name) const;

signals:
    void watchRequested(qint64 id);
    void exportRequested(qint64 id);
    void importRequested();
    // The window closed (the close box, or the game closing it).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyFilter();
    void refresh();
    void showLevelFigures();
    void showCharts();
    void updateButtons();
    void deleteGame();
    void deleteLevel();
    // The kind the figures' chart shows: the one chosen, ordinary games for all.
    GameKind chartedKind() const;

    HistoryStore& store_;
    std::string separator_;
    HistoryModel* model_;
    QTableView* table_;
    QComboBox* level_;
    QComboBox* outcome_;
    QComboBox* kind_;
    QTableWidget* figures_;
    ProgressChart* timeChart_;
    ProgressChart* speedChart_;
    QWidget* charts_;
    QLabel* noChart_;
};

}  // namespace quarnel
