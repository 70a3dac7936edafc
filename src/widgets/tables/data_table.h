// DataTable: the one paged table of the ranking and analytics screens. It shows received
// rows through a table model (never a widget per cell), keeps the heading row and the first
// column in place while the rest scrolls, shows `rowsPerPage` lines per page (the last page
// filled up with blank lines) and page controls (first, previous, "11–20 of 57", next,
// last). Optional: a search field over chosen columns, sorting by chosen columns with the
// indicator on the sorted one, and a "Reset Table" button. An empty list shows only
// "No data available.". PgUp and PgDn turn pages; with the table focused, Left and Right pick
// a heading and Space or Enter sorts by it.
//
//     DataTableOptions options;
//     options.title = "College Ranking";
//     options.columns = {
//         {"College", "Engineering Department", "college", column_width::medium},
//         {"Total Students", "Total Students Count", "total_students", column_width::large},
//         {"Pass Count", "Passed Students Count", "pass_count"},
//         {"Pass %", "Pass Percentage", "pass_percentage"},
//     };
//     options.minimumWidth = 500;
//     auto* table = new DataTable(options);
//     table->setRows(answer);  // a JSON array of objects; cells are the keys' text forms
//
// A column may add a note to its cells (`cellNote`: hover hint and accessible description).
// A column may search (`searchable`) or sort (`sortable`, by plain text comparison, the
// first press ascending, then flipping). A new list starts over: empty search, no sort,
// page 1.
#pragma once

#include "config/theme/theme.h"
#include "core/json.h"
#include "core/table_query.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QTableView;
class QTimer;

namespace zenmark {

class DataTableModel;
class Pressable;
class TableSearchField;

namespace column_width {
inline constexpr double medium = 1.0;
inline constexpr double large = 1.2;
inline constexpr double small = 0.67;
}  // namespace column_width

struct DataTableColumn {
    QString label;
    QString hint;     // the heading's hover hint
    std::string key;  // the row's key shown in this column
    double relativeWidth = column_width::medium;
    QColor labelColor = color(Palette::textPrimary);
    QColor cellColor = color(Palette::textPrimary);
    bool searchable = false;
    bool sortable = false;
    bool oneLineLabel = false;  // the heading label is cut to one line (else up to two)
    // A note on a cell, from its text: shown as the cell's hover hint and read as its
    // accessible description, for what the column has no room to show. Empty: no note.
    std::function<QString(const QString& cellText)> cellNote;
};

enum class TableTextRole { display20, headline16, headline14, body10, body9 };

struct DataTableOptions {
    QString title;  // above the table; none when empty
    QColor titleColor = color(Palette::white);
    TableTextRole titleRole = TableTextRole::display20;
    std::vector<DataTableColumn> columns;
    TableTextRole headingRole = TableTextRole::body10;  // heading labels, bold
    TableTextRole cellRole = TableTextRole::body10;     // cells, bold
    int rowsPerPage = 10;
    double minimumWidth = 500;  // narrower space scrolls sideways
    double columnSpacing = 30;
    double sideMargin = 20;
    double headingHeight = 56;
    double rowHeight = 48;
    bool searchField = false;
    QString searchHint = QStringLiteral("Search by Hall Ticket No or Name");
    QString searchTrailingIcon;  // an SVG resource shown at the field's end, if any
    QColor searchCursorColor = color(Palette::brandGreen);
    bool resetButton = false;
    // A "Find me" control beside the reset control; see DataTable::setOwnRow.
    bool findMeButton = false;
    bool firstLastButtons = true;
};

class DataTable : public QWidget {
    Q_OBJECT
  public:
    explicit DataTable(DataTableOptions options, QWidget* parent = nullptr);
    ~DataTable() override;

    // A JSON array of objects; anything else counts as an empty list.
    void setRows(const Json& rows);
    // Rows given as cell texts, one per column.
    void setRowTexts(std::vector<QStringList> rows);

    const DataTableOptions& options() const { return options_; }
    const TableQuery& query() const { return query_; }
    bool showsEmptyText() const;

    void setSearchText(const QString& text);
    void sortBy(int column);
    void resetTable();
    void goToPage(int page);
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();
    QString pageText() const;

    // What "Find me" looks for: the row whose cell in `column` is `text`. While the list holds
    // no such row the control is disabled and its hint says `notListed`.
    void setOwnRow(int column, const QString& text, const QString& notListed);
    // What "Find me" does: clears the search, turns to the own row's page, scrolls it into
    // view and highlights it for a moment. False when the list does not hold it.
    bool findMe();
    // The received row highlighted by "Find me", while it is.
    std::optional<int> highlightedRow() const;
    // What the table is sorted by, and what Space would sort by, in words: the table's
    // accessible description.
    QString sortDescription() const;

    // Parts, for tests and pictures.
    QTableView* bodyView() const { return body_; }
    QTableView* frozenView() const { return frozen_; }
    QLineEdit* searchEdit() const;
    Pressable* resetControl() const { return reset_; }
    Pressable* findMeControl() const { return findMe_; }
    QList<Pressable*> pageControls() const;
    // Whether the cell on `line` of the page shows its text cut with an ellipsis.
    bool cellTextIsCut(int line, int column) const;
    // The width each column gets at the current size.
    std::vector<double> columnWidths() const;

  signals:
    void pageChanged(int page);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildTableArea();
    QWidget* buildFooter();
    void applyColumnWidths();
    void placeFrozenColumn();
    void refresh();
    void setPageControlsEnabled(bool back, bool forward);
    void startKeyboardColumn();
    int keyboardColumn() const;
    void showKeyboardHeading();
    QFont roleFont(TableTextRole role, bool bold) const;
    void updateFindMe();
    void scrollLineIntoView(int line);

    DataTableOptions options_;
    TableQuery query_;
    DataTableModel* model_;
    QStackedLayout* stack_;
    QLabel* title_ = nullptr;
    TableSearchField* search_ = nullptr;
    Pressable* reset_ = nullptr;
    Pressable* findMe_ = nullptr;
    struct OwnRow {
        int column;
        QString text;
        QString notListed;
    };
    std::optional<OwnRow> ownRow_;
    QTimer* highlightTimer_ = nullptr;
    QWidget* tableArea_ = nullptr;
    QTableView* body_ = nullptr;
    QTableView* frozen_ = nullptr;
    Pressable* first_ = nullptr;
    Pressable* previous_ = nullptr;
    Pressable* next_ = nullptr;
    Pressable* last_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace zenmark
