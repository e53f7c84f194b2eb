#pragma once

// The data grid: a table view over a query's rows. The grid listens to its query: opening,
// closing, posting, deleting and EnableControls show the rows again; between
// DisableControls and EnableControls nothing changes on screen. The current row of the
// grid and the query's current row follow each other.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ColumnStops.h"
#include "platform/Db.h"
#include "platform/TableExport.h"
#include "platform/gui/PrintJob.h"

class QPrinter;
class QSplitter;

struct GridColumn {
    std::string fieldName;
    QString title;
    int width = 0;  // pixels; 0 leaves the view's default
    bool visible = true;
    // A check box: ticked for the value "1". A click stores nothing itself; the model
    // signals checkChanged and its owner writes the row.
    bool checkBox = false;
    // Printed above the title, over the neighbouring columns of the same group: what the
    // screen says another way (the Drawings Distributing page's position, by its colour).
    QString group{};
    // The title as a screen reader says it, where the shown one reads only by the column's
    // place (a digit under its position's colour); empty, the shown one.
    QString spokenTitle{};
    // Said by a screen reader after each cell of the column: what Return does there. Set,
    // Return on a cell asks the owner to edit it (cellEditKeyPressed), as F2 does.
    QString editHint{};
};

// What an owner-drawn cell is painted with; unset parts keep the grid's own look.
struct GridCellColors {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
};

struct GridCellInfo {
    int row = 0;     // 0-based row of the query
    int column = 0;  // 0-based visible column of the grid
    int field = -1;  // the column's field in the query, -1 when the query lacks it
    QString text;
    bool focused = false;  // the grid's current cell
};

class DbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DbGridModel(QObject* parent = nullptr);
    ~DbGridModel() override;

    // The query must outlive the model, or be replaced (nullptr detaches) before it goes.
    void setQuery(DbQuery* query);
    DbQuery* query() const { return query_; }

    // Without columns of its own the model shows every field of the query, titled by its name,
    // and takes them anew whenever the query opens.
    void setColumns(std::vector<GridColumn> columns);
    // Every configured column, hidden ones included.
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setColumnVisible(const std::string& fieldName, bool visible);

    // Columns by the position of their field in the query, hidden ones included. Without
    // columns of its own the grid takes the fields anew at every opening of the query, so
    // what is set here lasts until then.
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& fieldColumn(int field) { return columns_.at(field); }
    const GridColumn& fieldColumn(int field) const { return columns_.at(field); }
    // The visible column showing a field, -1 when it is hidden or missing.
    int columnOfField(int field) const;
    // Shows the changes made through fieldColumn().
    void columnsChanged() { reload(false); }
    // A field's title font; unset, the header's own.
    void setTitleFont(int field, const QFont& font);
    std::optional<QFont> titleFont(int field) const;

    // Visible columns only, by their 0-based index in the grid.
    const GridColumn& column(int column) const { return columns_[visible_[column]]; }
    // A cell the grid shows now; a row or column from an earlier signal may be gone.
    bool hasCell(int row, int column) const;
    bool hasCell(const QModelIndex& index) const;
    int fieldIndex(int column) const;
    const DbValue* value(int row, int column) const;
    // The cell's whole value as text, as copies and exports write it.
    QString text(int row, int column) const;
    // What the cell shows of it (ShownText): a value of megabytes is cut before any layout.
    QString shownText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The query moved to another row (0-based; -1 when it has none).
    void currentRowChanged(int row);
    // The user ticked or cleared the check box of a check-box column.
    void checkChanged(int row, int column, bool checked);

public:
    // While `deferred` says so (the grid on a page not shown), the reloads the query's
    // changes call for wait for ReloadIfPending: a hidden grid over a long result costs
    // nothing per refresh.
    void setReloadDeferred(std::function<bool()> deferred) { deferred_ = std::move(deferred); }
    void ReloadIfPending();
    // Shows no rows until ReloadIfPending takes them again.
    void setRowsAside();

    // Cells that stand for a choice shown by their colour alone, without a check box: for a
    // cell (0-based row, field) the hook says whether it is one, and whether it is chosen. A
    // screen reader hears them as ticked or not, and Space on one signals checkChanged.
    using ChoiceHook = std::function<std::optional<bool>(int row, int field)>;
    void setChoiceHook(ChoiceHook hook) { choiceHook_ = std::move(hook); }
    std::optional<bool> choice(const QModelIndex& index) const;

private:
    void onQueryEvent(DbEvent event);
    void reload(bool fieldsAnew = true);

    DbQuery* query_ = nullptr;
    int listener_ = 0;
    bool ownColumns_ = false;
    std::vector<GridColumn> columns_;
    std::map<int, QFont> titleFonts_;  // by field, taken anew with the fields
    std::vector<size_t> visible_;      // indexes into columns_
    std::vector<int> fields_;          // field of each visible column
    int rows_ = 0;                     // rows at the last refresh: the view changes only then
    bool fieldsAnew_ = false;          // the query closed behind disabled controls
    std::function<bool()> deferred_;
    bool pending_ = false;  // a reload waits for the grid to be shown
    ChoiceHook choiceHook_;
};

class DbGrid : public QTableView {
    Q_OBJECT
public:
    using CellColorHook = std::function<GridCellColors(const GridCellInfo&)>;

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setQuery(DbQuery* query);
    DbQuery* query() const { return model_->query(); }
    void setColumns(std::vector<GridColumn> columns);
    void setColumnVisible(const std::string& fieldName, bool visible);
    // The model, first brought up to its query when a reload waited for the grid to show.
    DbGridModel* gridModel() const {
        model_->ReloadIfPending();
        return model_;
    }

    // By field position (see DbGridModel::fieldColumn); each lasts until the query opens again.
    void setFieldTitle(int field, const QString& title);
    QString fieldTitle(int field) const;
    void setFieldVisible(int field, bool visible);
    void setFieldWidth(int field, int width);
    // Every column's title font; also until the query opens again.
    void setTitleFontSize(int pointSize);
    void setTitleFontName(const QString& family);
    QFont titleFont(int field) const;

    // The column the user works in, by field position: the cursor's, once the user moved it
    // by a click or the keys. It stays when the rows are read anew and when the grid takes its
    // fields anew; -1 before any.
    int selectedField() const { return selectedField_; }
    void setSelectedField(int field);

    // The first `count` columns stay in place while the others scroll, by whole columns, each
    // brought wholly beside them; one wider than the view beside them is shown in two steps,
    // its start, then its end. While that view is narrower than half the widest of the
    // others, every column scrolls: nothing is out of reach.
    void setFrozenColumns(int count);
    int frozenColumns() const { return frozenCount_; }
    // Where the scrolling columns come into sight in the viewport, from the edge the layout
    // starts from: beside the frozen columns while they are in use.
    int scrolledSightLeft() const { return frozenInUse_ ? frozenWidth() : 0; }

    void setCellColorHook(CellColorHook hook);
    GridCellColors cellColors(const QModelIndex& index) const;

    QString cellText(int row, int column) const { return gridModel()->text(row, column); }
    // The width that shows every visible column whole, frame and scroll bar included.
    int columnsWidth() const;
    // The width that shows the frozen columns and beside them the widest of the others whole,
    // frame and scroll bar included.
    int roomWidth() const;

    // The values of the column of the field named `fieldName` (kept while the grid takes its
    // fields anew) wrap, after a hyphen or a space, each row as high as its value needs: a
    // list that grows with its data takes no width of its own. The column keeps the width set
    // for it, without one that of the widest other scrolling column, and at least its title's.
    void setWrappedField(const std::string& fieldName);
    bool wrapsColumn(int column) const;
    // Whether the row is lower than its wrapped value needs: no row is taller than the view.
    bool wrappedValueCut(int row) const;
    // The visible columns with their titles; every row, or with `saveAll` false only the
    // selected rows (the current row when none is selected).
    ExportTable exportTable(bool saveAll) const;
    // The selected rows as text, titles first; also the copy key (Ctrl+C).
    void copyToClipboard() const;

signals:
    void titleClicked(int column);
    // Only for a cell the grid shows (DbGridModel::hasCell).
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    // F2 on a cell the grid shows, or Return on a cell of a column with an edit hint: its
    // owner opens the cell's editor.
    void cellEditKeyPressed(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Row headers, hidden, as high as the rows and followed by the frozen columns' rows.
    void setUpRowHeaders();
    void applyColumns();
    // `width`, or more where the column's title or values need it.
    int fittingWidth(int column, int width) const;
    // What the column's title needs to be drawn whole, in its own font.
    int titleWidth(int column) const;
    // Fits columns first..last from their configured widths, then the wrapped column and the
    // rows' heights to it.
    void fitColumns(int first, int last);
    int wrappedColumn() const;
    void fitRows();
    // What the row needs for the whole of its wrapped value.
    int wrappedRowHeight(int row) const;
    void followQueryRow(int row);
    void restoreSelectedField();
    void updateFrozen();
    int frozenWidth() const;
    // Of the columns right of the frozen ones, all but `except`.
    int widestUnfrozen(int except = -1) const;
    // The columns' widths and the view's, for the scroll stops of ColumnStops.
    ColumnRow columnRow() const;
    void settleAcross(int value);
    // The scroll range ends where the last column is whole beside the frozen ones.
    void fitAcross();

    DbGridModel* model_;
    QTableView* frozen_;
    int frozenCount_ = 0;
    bool frozenInUse_ = false;
    int lastAcross_ = 0;  // the horizontal scroll position last settled
    bool settling_ = false;
    bool keepAcross_ = false;  // scrolling to a cell moves the view along its column only
    bool keepAcrossOnShow_ = false;
    int defaultRowHeight_ = 0;
    bool fittingColumns_ = false;
    static constexpr std::size_t kRememberedWidths = 10000;
    // What values need in the grid's font, by text and whether a check box stands beside it.
    mutable std::map<std::pair<bool, QString>, int> textWidths_;
    static constexpr int kRowTextMargin = 6;
    CellColorHook colorHook_;
    bool followingQuery_ = false;
    int selectedField_ = -1;
    QString wrappedField_;
};

// Until the player moves `splitter`, whenever `grid` (on one of its sides) is shown, filled
// anew, or narrowed by the other contents of its side, that side widens to the grid's
// roomWidth where it is narrower, taking the width from the other sides as far as their least
// sizes allow. A window made narrower narrows the grid as it does the other sides.
void KeepRoomForGrid(QSplitter* splitter, DbGrid* grid);

// A run of "=" or of "-" (a report's separator row): a rule that fills its cell's width,
// which neither widens its column nor counts as cut.
bool IsRuleText(const QString& text);

// Page texts of a print-out; empty ones are left out.
struct GridPrintTexts {
    QString pageHeader;  // centred at the top of every page
    QString title;       // above the table on the pages that start it
    QString footerLeft;
    QString footerRight;
};

// How a printed table's columns are laid out, each as the grid shows it.
struct PrintedColumns {
    std::vector<int> widths;          // pixels; a column without one is 64 wide
    std::vector<std::string> groups;  // GridColumn::group, empty for none
    std::size_t keys = 0;             // the first columns, which name a row (PagesAcross)
};

// The table laid out on `printer`'s pages, named by the report title: 2 mm margins, "Arial"
// at its own size, column widths in proportion to the screen's. Columns that do not fit the
// page's width go on across further pages, each starting with the key columns (PagesAcross).
// Every page repeats the column titles, under their groups where there are, and the page
// texts; the report title stands on the pages that start the table, the first page down and
// those across from it.
PrintOut LayOutTable(const ExportTable& table, const PrintedColumns& columns, QPrinter& printer,
                     const GridPrintTexts& texts = {});
// Prints the table so laid out on `printer` (Print); gives what Print gives.
std::string PrintTable(const ExportTable& table, const PrintedColumns& columns, QPrinter& printer,
                       const GridPrintTexts& texts = {});
// The grid's visible columns under the grid's titles and every row, laid out as the grid
// shows them, its frozen columns the keys; a column empty in every row is left out.
PrintOut LayOutGrid(const DbGrid& grid, QPrinter& printer, const GridPrintTexts& texts = {});
// The print preview of the grid on the program's printer (object name "PrintPreview"), from
// which the user prints; its pages are painted under `progress`.
void PreviewGrid(DbGrid& grid, const GridPrintTexts& texts = {},
                 const PrintProgress& progress = {});
