#include "platform/gui/Grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/PrintPages.h"
#include "platform/Text.h"
#include "platform/TextRoom.h"
#include "platform/gui/Application.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/PrintJob.h"

namespace {

// The widest a fitted frozen column grows, in characters: a long ticket's numbers and more.
constexpr int kFrozenColumnChars = 60;

bool IsNumber(const DbValue* value) {
    return value != nullptr &&
           (std::holds_alternative<long long>(*value) || std::holds_alternative<double>(*value));
}

}  // namespace

// ---- model ----

DbGridModel::DbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DbGridModel::~DbGridModel() {
    if (query_ != nullptr) query_->RemoveListener(listener_);
}

void DbGridModel::setQuery(DbQuery* query) {
    if (query_ != nullptr) query_->RemoveListener(listener_);
    query_ = query;
    if (query_ != nullptr)
        listener_ = query_->AddListener([this](DbEvent event) { onQueryEvent(event); });
    reload();
}

void DbGridModel::setColumns(std::vector<GridColumn> columns) {
    ownColumns_ = !columns.empty();
    columns_ = std::move(columns);
    reload();
}

void DbGridModel::setColumnVisible(const std::string& fieldName, bool visible) {
    for (auto& column : columns_)
        if (QString::fromStdString(column.fieldName)
                .compare(QString::fromStdString(fieldName), Qt::CaseInsensitive) == 0)
            column.visible = visible;
    reload();
}

void DbGridModel::onQueryEvent(DbEvent event) {
    if (event == DbEvent::Moved) {
        emit currentRowChanged(query_->RecNo() - 1);
    } else if (event == DbEvent::Closed && query_->ControlsDisabled()) {
        // The Refresh that ends the disabled stretch shows the new rows; one reset of the
        // view instead of two. Meanwhile value() reads nothing past the rows the query holds.
        fieldsAnew_ = true;
    } else if (deferred_ && deferred_()) {
        pending_ = true;
        fieldsAnew_ = fieldsAnew_ || event == DbEvent::Opened || event == DbEvent::Closed;
    } else {
        reload(event == DbEvent::Opened || event == DbEvent::Closed);
    }
}

void DbGridModel::ReloadIfPending() {
    if (pending_) reload(false);
}

void DbGridModel::setRowsAside() {
    if (rows_ == 0) return;
    beginResetModel();
    rows_ = 0;
    endResetModel();
    pending_ = true;
}

void DbGridModel::setTitleFont(int field, const QFont& font) {
    titleFonts_[field] = font;
    // Only the title changes: the rows and the view stay as they are.
    if (const int column = columnOfField(field); column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

std::optional<QFont> DbGridModel::titleFont(int field) const {
    const auto found = titleFonts_.find(field);
    return found == titleFonts_.end() ? std::nullopt : std::optional<QFont>(found->second);
}

int DbGridModel::columnOfField(int field) const {
    for (size_t c = 0; c < fields_.size(); ++c)
        if (fields_[c] == field && field >= 0) return static_cast<int>(c);
    return -1;
}

void DbGridModel::reload(bool fieldsAnew) {
    fieldsAnew = fieldsAnew || fieldsAnew_;
    fieldsAnew_ = false;
    pending_ = false;
    beginResetModel();
    const bool active = query_ != nullptr && query_->Active();
    const std::vector<std::string> names =
        active ? query_->FieldNames() : std::vector<std::string>{};
    // Fields that changed behind disabled controls are taken anew as well.
    const bool sameFields = names.size() == columns_.size() &&
                            std::equal(names.begin(), names.end(), columns_.begin(),
                                       [](const std::string& name, const GridColumn& c) {
                                           return name == c.fieldName;
                                       });
    if (!ownColumns_ && (fieldsAnew || !sameFields)) {
        titleFonts_.clear();
        columns_.clear();
        for (const auto& name : names) columns_.push_back({name, QString::fromStdString(name)});
    }
    visible_.clear();
    fields_.clear();
    std::vector<QString> fieldNames;
    fieldNames.reserve(names.size());
    for (const auto& name : names) fieldNames.push_back(QString::fromStdString(name));
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].visible) continue;
        visible_.push_back(i);
        // Columns taken from the fields stand at their own field.
        if (i < names.size() && names[i] == columns_[i].fieldName) {
            fields_.push_back(static_cast<int>(i));
            continue;
        }
        const QString wanted = QString::fromStdString(columns_[i].fieldName);
        const auto found = std::find_if(
            fieldNames.begin(), fieldNames.end(),
            [&](const QString& name) { return wanted.compare(name, Qt::CaseInsensitive) == 0; });
        fields_.push_back(found == fieldNames.end() ? -1
                                                    : static_cast<int>(found - fieldNames.begin()));
    }
    rows_ = active ? query_->RecordCount() : 0;
    endResetModel();
    emit currentRowChanged(active ? query_->RecNo() - 1 : -1);
}

bool DbGridModel::hasCell(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

bool DbGridModel::hasCell(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && hasCell(index.row(), index.column());
}

int DbGridModel::fieldIndex(int column) const {
    return column >= 0 && column < static_cast<int>(fields_.size()) ? fields_[column] : -1;
}

const DbValue* DbGridModel::value(int row, int column) const {
    const int field = fieldIndex(column);
    // While controls are disabled the query may hold other rows than the view counts.
    if (field < 0 || row < 0 || row >= rows_ || query_ == nullptr || !query_->Active() ||
        row >= query_->RecordCount())
        return nullptr;
    return &query_->ValueAt(row, field);
}

QString DbGridModel::text(int row, int column) const {
    const DbValue* v = value(row, column);
    return v != nullptr ? QString::fromStdString(DbValueText(*v)) : QString();
}

QString DbGridModel::shownText(int row, int column) const {
    const DbValue* v = value(row, column);
    if (v == nullptr) return {};
    // Cut in place: a long text is not copied whole first.
    if (const auto* s = std::get_if<std::string>(v)) return QString::fromStdString(ShownText(*s));
    return QString::fromStdString(DbValueText(*v));
}

int DbGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DbGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (column(index.column()).checkBox) {
        const bool ticked = text(index.row(), index.column()) == "1";
        if (role == Qt::CheckStateRole) return ticked ? Qt::Checked : Qt::Unchecked;
        // A screen reader says no state for a box in a cell; it says the cell's name.
        if (role == Qt::AccessibleTextRole) return ticked ? "ticked" : "not ticked";
        return {};
    }
    if (role == Qt::CheckStateRole || role == Qt::AccessibleTextRole) {
        const std::optional<bool> chosen = choice(index);
        if (!chosen) return {};
        // As a box in a cell: a screen reader says no checked state of a cell.
        if (role == Qt::AccessibleTextRole) return *chosen ? "ticked" : "not ticked";
        return *chosen ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole) return shownText(index.row(), index.column());
    if (role == Qt::AccessibleDescriptionRole && !column(index.column()).editHint.isEmpty())
        return column(index.column()).editHint;
    if (role == Qt::TextAlignmentRole && IsNumber(value(index.row(), index.column())))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && (column(index.column()).checkBox || choice(index)))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

std::optional<bool> DbGridModel::choice(const QModelIndex& index) const {
    if (!choiceHook_ || !hasCell(index)) return std::nullopt;
    return choiceHook_(index.row(), fieldIndex(index.column()));
}

bool DbGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole ||
        !(column(index.column()).checkBox || choice(index)))
        return false;
    emit checkChanged(index.row(), index.column(), value.toInt() == Qt::Checked);
    return true;
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole) return column(section).title;
        if (role == Qt::AccessibleTextRole && !column(section).spokenTitle.isEmpty())
            return column(section).spokenTitle;
        if (role == Qt::FontRole) {
            const auto font = titleFont(static_cast<int>(visible_[section]));
            if (font) return *font;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- grid ----

namespace {

// The part of a scrolling column that the view's edges leave in sight, in viewport pixels.
struct ColumnSight {
    int left = 0, right = 0;  // right: past the last pixel in sight
    bool cut = false;         // an edge of the view cuts the column
    bool startOut = false;    // the left one does
    bool showsEnd = false;    // its texts are read from their ends, against its right edge
};

// A column cut by an edge of the view shows its title and values in the part in sight, with
// "…" where they are cut: a text cut without that mark reads as another ("7/20/202"). They
// are read from their start, as labels that stay, for a name cut from its start reads as
// another word; only a column wider than the room beside the frozen columns shows their ends
// once its start is out, so that each of its stops shows one end.
ColumnSight SightOf(const DbGrid& grid, int column) {
    const int sight = grid.scrolledSightLeft();
    const int view = grid.viewport()->width();
    const int width = grid.columnWidth(column);
    // Worked out from the edge the layout starts from, then put back where it stands.
    const bool mirrored = grid.isRightToLeft();
    const int position = grid.columnViewportPosition(column);
    const int left = mirrored ? view - position - width : position;
    ColumnSight part{std::max(left, sight), std::min(left + width, view)};
    part.startOut = left < sight;
    part.cut = part.left < part.right && (part.startOut || left + width > view);
    part.showsEnd = part.cut && part.startOut && width > view - sight;
    if (mirrored)
        part = {view - part.right, view - part.left, part.cut, part.startOut, part.showsEnd};
    return part;
}

const QChar kMark(0x2026);

// What a cell leaves beside its text, across: the style's margins.
int CellTextMargins(const QWidget* widget) {
    constexpr int kProbe = 400;
    QStyleOptionViewItem probe;
    probe.initFrom(widget);
    probe.rect = QRect(0, 0, kProbe, 20);
    probe.features = QStyleOptionViewItem::HasDisplay;
    // The style's text area takes the text's size up to the cell's: a text wider than the cell.
    probe.text = QString(kProbe, 'W');
    QStyle* style = widget->style();
    const int text = style->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget).width();
    return kProbe - text +
           2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
}

// What a title leaves beside its text, across: the header elides a title to its label area
// less twice the header margin.
int TitleTextMargins(const QHeaderView* header) {
    constexpr int kProbe = 400;
    QStyleOptionHeader probe;
    probe.initFrom(header);
    probe.rect = QRect(0, 0, kProbe, header->height());
    QStyle* style = header->style();
    return kProbe - style->subElementRect(QStyle::SE_HeaderLabel, &probe, header).width() +
           2 * style->pixelMetric(QStyle::PM_HeaderMargin, &probe, header);
}

// A title's font as drawn: bold, as the current column's title is, so that none is cut again.
QFont TitleFont(const QHeaderView* header, int column) {
    const QVariant font = header->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
    QFont bold = font.isValid() ? font.value<QFont>() : header->font();
    bold.setBold(true);
    return bold;
}

// The least part of a column in sight that shows "…" in its values and in its title: below it
// the column shows no text at all (FitInRoom).
int MarkNeed(const DbGrid& grid, int column) {
    return std::max(
        CellTextMargins(&grid) + grid.fontMetrics().horizontalAdvance(kMark),
        TitleTextMargins(grid.horizontalHeader()) +
            QFontMetrics(TitleFont(grid.horizontalHeader(), column)).horizontalAdvance(kMark));
}

// What a value or title shows of `text` in the `part` of its column in sight, `margins` of it
// not its text's (FitInRoom); read from its end where the column shows its end.
QString TextInSight(const QString& text, const QFontMetrics& metrics, const ColumnSight& sight,
                    int margins, int markNeed) {
    const int part = sight.right - sight.left;
    switch (FitInRoom(metrics.horizontalAdvance(text) + margins, part, markNeed)) {
        case TextInRoom::Whole:
            return text;
        case TextInRoom::Nothing:
            return {};
        case TextInRoom::Marked:
            break;
    }
    const QString cut =
        metrics.elidedText(text, sight.showsEnd ? Qt::ElideLeft : Qt::ElideRight, part - margins);
    // Qt leaves a single character as it is, to be clipped.
    return cut == text ? QString(kMark) : cut;
}

// The current cell is framed in its text's colour, which reads on the cell, selected or not,
// and so stands out from the selected cells around it.
void MarkCursor(QPainter* painter, const QRect& cell, const QColor& colour) {
    constexpr int kWidth = 2;
    painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), kWidth), colour);
    painter->fillRect(QRect(cell.left(), cell.bottom() - kWidth + 1, cell.width(), kWidth), colour);
    painter->fillRect(QRect(cell.left(), cell.top(), kWidth, cell.height()), colour);
    painter->fillRect(QRect(cell.right() - kWidth + 1, cell.top(), kWidth, cell.height()), colour);
}

// Paints a cell with the colours the grid's owner chose for it.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A choice shows by its colour; its state is for screen readers and keys only.
        if (grid_->gridModel()->choice(index))
            option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        // A rule (a report's separator) is cut to its cell unmarked: its cut is no loss.
        if (IsRuleText(option->text)) option->textElideMode = Qt::ElideNone;
        // A list of numbers joined by hyphens has no place to break a line but after them.
        if (grid_->wrapsColumn(index.column()))
            option->text.replace(QChar('-'), QStringLiteral(u"-\u200B"));
        const GridCellColors colors = grid_->cellColors(index);
        if (colors.background) {
            option->backgroundBrush = *colors.background;
            option->state &= ~QStyle::State_Selected;
        }
        // A value reads on what is drawn behind it: the owner's colour where it does, else the
        // nearest that does, on the selection as on the owner's own background (a light font
        // on the focused cell's green turns white).
        QPalette::ColorGroup group =
            option->state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option->state & QStyle::State_Active))
            group = QPalette::Inactive;
        const bool selected = option->state & QStyle::State_Selected;
        const QColor text = colors.foreground.value_or(
            option->palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        QColor behind = option->palette.color(
            group, option->features & QStyleOptionViewItem::Alternate ? QPalette::AlternateBase
                                                                      : QPalette::Base);
        if (colors.background)
            behind = *colors.background;
        else if (selected)
            behind = option->palette.color(group, QPalette::Highlight);
        const QColor readable = ReadableOn(text, behind);
        option->palette.setColor(QPalette::Text, readable);
        option->palette.setColor(QPalette::HighlightedText, readable);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style's own mark of the current cell, a faint frame, is lost on a selected row.
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        paintCell(painter, cell, index);
        // In the frozen columns too, which never take the focus themselves.
        if (grid_->hasFocus() && index == grid_->currentIndex()) {
            initStyleOption(&cell, index);
            MarkCursor(painter, cell.rect, cell.palette.color(QPalette::Text));
        }
    }

    // A list of skips cut at its row's height shows whole in its tool tip, wrapped as in its
    // cell.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !grid_->wrapsColumn(index.column()) ||
            !grid_->wrappedValueCut(index.row()))
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString list = grid_->cellText(index.row(), index.column()).toHtmlEscaped();
        QToolTip::showText(event->globalPos(),
                           "<p>" + QString(list).replace('-', "-&#8203;") + "</p>",
                           view->viewport(), view->visualRect(index));
        return true;
    }

private:
    // A cell that an edge of the view cuts draws its text in the part in sight (SightOf).
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        const ColumnSight part = SightOf(*grid_, index.column());
        if (option.widget != grid_ || !part.cut) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyle* style = cell.widget->style();
        // The cell without its text where it stands, a check box with it; then the text alone.
        QStyleOptionViewItem text = cell;
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        if (text.text.isEmpty()) return;
        text.rect.setLeft(part.left);
        text.rect.setRight(std::min(text.rect.right(), part.right - 1));
        if (part.showsEnd) text.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // On one line, cut to the part in sight (TextInSight): wrapped, it would run below its
        // row. A wrapped list cut at its end only keeps its lines, the last one ending in "…".
        // A rule (a report's separator) is cut to its cell unmarked.
        const bool lines = !part.startOut && grid_->wrapsColumn(index.column());
        const int margins = CellTextMargins(text.widget);
        const int markNeed = MarkNeed(*grid_, index.column());
        if (lines) {
            if (part.right - part.left < markNeed) return;
            text.textElideMode = Qt::ElideRight;
        } else if (!IsRuleText(index.data().toString())) {
            text.text = TextInSight(text.text, QFontMetrics(text.font), part, margins, markNeed);
            text.textElideMode = Qt::ElideNone;
        }
        text.features &=
            ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
        if (!lines) text.features &= ~QStyleOptionViewItem::WrapText;
        text.backgroundBrush = Qt::NoBrush;
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, text.widget);
    }

    DbGrid* grid_;
};

// The grid's titles: one cut by an edge of the view is drawn in the part in sight, as its
// column's cells are (SightOf); one the user narrows, in its column.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(DbGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const ColumnSight part = SightOf(*grid_, logicalIndex);
        if (part.showsEnd) option->textAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // Cut here (TextInSight): the header would cut the title off at both ends without a
        // mark, or cut it in the plain font and draw it bold.
        option->text = TextInSight(option->text, QFontMetrics(TitleFont(this, logicalIndex)), part,
                                   TitleTextMargins(this), MarkNeed(*grid_, logicalIndex));
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const ColumnSight part = SightOf(*grid_, logicalIndex);
        QRect inSight = rect;
        if (part.cut) inSight.setCoords(part.left, rect.top(), part.right - 1, rect.bottom());
        QHeaderView::paintSection(painter, inSight, logicalIndex);
    }

private:
    DbGrid* grid_;
};

// The frozen columns' view shares the grid's current cell and selection. A table view tells
// screen readers of each move of its current cell as a move of the focus, with or without
// it: this one would announce every move again, as a table of the frozen columns alone.
class FrozenColumnsView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override {
        QAbstractItemView::selectionChanged(selected, deselected);
    }
};

}  // namespace

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent), model_(new DbGridModel(this)), frozen_(new FrozenColumnsView(this)) {
    // As the table view's own titles: clickable, the current column's title highlighted.
    setHorizontalHeader(new GridHeader(this));
    horizontalHeader()->setHighlightSections(true);
    setModel(model_);
    // A grid on a page not shown, in a window that is, follows its query when shown.
    model_->setReloadDeferred([this] { return !isVisible() && window()->isVisible(); });
    setItemDelegate(new GridDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    defaultRowHeight_ = verticalHeader()->defaultSectionSize();
    horizontalHeader()->setSectionsClickable(true);

    // The frozen columns are a second view over the same rows, laid over the left edge.
    frozen_->setObjectName("FrozenColumns");
    frozen_->setModel(model_);
    QItemSelectionModel* ownSelection = frozen_->selectionModel();
    frozen_->setSelectionModel(selectionModel());
    delete ownSelection;
    frozen_->setItemDelegate(itemDelegate());
    frozen_->setFocusPolicy(Qt::NoFocus);
    // Its own frame would set its rows a pixel below the grid's.
    frozen_->setFrameShape(QFrame::NoFrame);
    setUpRowHeaders();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->hide();
    // A sideways wheel over the frozen columns moves the others, as it does over them.
    frozen_->installEventFilter(this);
    frozen_->viewport()->installEventFilter(this);
    // Over the grid's own titles as well as its rows: those titles are made after it and
    // would hide the frozen ones.
    frozen_->raise();

    const auto titleClick = [this](int column) {
        if (column >= 0 && column < model_->columnCount()) emit titleClicked(column);
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, GuardedSlot(this, titleClick));
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            GuardedSlot(this, titleClick));
    // A click may come after the rows it was made on are gone: a check box's own post
    // reopens the query before the view reports the click, leaving an invalid index.
    const auto click = [this](const QModelIndex& index) {
        if (model_->hasCell(index)) emit cellClicked(index.row(), index.column());
    };
    connect(this, &QTableView::clicked, this, GuardedSlot(this, click));
    connect(frozen_, &QTableView::clicked, this, GuardedSlot(this, click));
    const auto doubleClick = [this](const QModelIndex& index) {
        if (model_->hasCell(index)) emit cellDoubleClicked(index.row(), index.column());
    };
    connect(this, &QTableView::doubleClicked, this, GuardedSlot(this, doubleClick));
    connect(frozen_, &QTableView::doubleClicked, this, GuardedSlot(this, doubleClick));
    // A right click on the frozen columns would stop at the grid's frame, which takes no
    // mouse menus: it asks for the grid's own menu, at the same place of its viewport.
    frozen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frozen_, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                if (contextMenuPolicy() != Qt::CustomContextMenu) return;
                emit customContextMenuRequested(
                    viewport()->mapFromGlobal(frozen_->viewport()->mapToGlobal(at)));
            }));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            GuardedSlot(this, [this](int column, int, int width) {
                if (fittingColumns_) return;  // the frozen columns follow once at the end
                if (column < frozenCount_) frozen_->setColumnWidth(column, width);
                if (column == wrappedColumn()) fitRows();
                updateFrozen();
            }));
    // Beside frozen columns the view scrolls by whole columns: none lies partly under them.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            GuardedSlot(this, [this](int value) {
                if (settling_) return;
                if (!frozenInUse_) {
                    lastAcross_ = value;
                    return;
                }
                // A dragged slider follows the pointer; a step, a page or the wheel goes on at
                // least one column.
                settleAcross(SettledAcross(StopsBesideFrozen(columnRow()), lastAcross_, value,
                                           horizontalScrollBar()->isSliderDown()));
            }));
    // Where every column scrolls, by the pixel, a step of the arrows or the wheel goes on to
    // the next place where a column starts at the left edge or ends at the right one, so that
    // no column is stepped over without coming wholly into sight.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            GuardedSlot(this, [this](int action) {
                QScrollBar* across = horizontalScrollBar();
                const bool step =
                    action == QAbstractSlider::SliderSingleStepAdd ||
                    action == QAbstractSlider::SliderSingleStepSub ||
                    (action == QAbstractSlider::SliderMove && !across->isSliderDown());
                if (frozenInUse_ || !step || across->sliderPosition() == across->value()) return;
                across->setSliderPosition(StopAfter(StopsAtEdges(columnRow()), across->value(),
                                                    across->sliderPosition()));
            }));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);

    connect(model_, &QAbstractItemModel::modelReset, this,
            GuardedSlot(this, &DbGrid::applyColumns));
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            GuardedSlot(this,
                        [this](Qt::Orientation, int first, int last) { fitColumns(first, last); }));
    connect(model_, &DbGridModel::currentRowChanged, this,
            GuardedSlot(this, &DbGrid::followQueryRow));
    // The user works in the column the cursor went to, by a click or by the keys: a tick
    // stored by Space reads the rows anew, and the cursor stays on the box.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            GuardedSlot(this, [this](const QModelIndex& current) {
                if (!followingQuery_ && model_->hasCell(current))
                    selectedField_ = model_->fieldIndex(current.column());
            }));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            GuardedSlot(this, [this](const QModelIndex& current) {
                DbQuery* q = query();
                if (followingQuery_ || !current.isValid() || q == nullptr || !q->Active()) return;
                if (q->RecNo() != current.row() + 1) q->SetRecNo(current.row() + 1);
            }));
}

DbGrid::~DbGrid() = default;

void DbGrid::setQuery(DbQuery* query) { model_->setQuery(query); }

void DbGrid::setColumns(std::vector<GridColumn> columns) {
    gridModel()->setColumns(std::move(columns));
}

void DbGrid::setColumnVisible(const std::string& fieldName, bool visible) {
    gridModel()->setColumnVisible(fieldName, visible);
}

void DbGrid::setFieldTitle(int field, const QString& title) {
    if (field < 0 || field >= gridModel()->fieldCount()) return;
    gridModel()->fieldColumn(field).title = title;
    gridModel()->columnsChanged();
}

QString DbGrid::fieldTitle(int field) const {
    return field >= 0 && field < gridModel()->fieldCount() ? gridModel()->fieldColumn(field).title
                                                           : QString();
}

void DbGrid::setFieldVisible(int field, bool visible) {
    if (field < 0 || field >= gridModel()->fieldCount()) return;
    gridModel()->fieldColumn(field).visible = visible;
    gridModel()->columnsChanged();
}

void DbGrid::setFieldWidth(int field, int width) {
    if (field < 0 || field >= gridModel()->fieldCount()) return;
    gridModel()->fieldColumn(field).width = width;
    const int column = gridModel()->columnOfField(field);
    if (column >= 0) fitColumns(column, column);
}

QFont DbGrid::titleFont(int field) const {
    return gridModel()->titleFont(field).value_or(horizontalHeader()->font());
}

void DbGrid::setTitleFontSize(int pointSize) {
    for (int field = 0; field < gridModel()->fieldCount(); ++field) {
        QFont font = titleFont(field);
        font.setPointSize(std::max(1, pointSize));
        gridModel()->setTitleFont(field, font);
    }
}

void DbGrid::setTitleFontName(const QString& family) {
    for (int field = 0; field < gridModel()->fieldCount(); ++field) {
        QFont font = titleFont(field);
        font.setFamily(family);
        gridModel()->setTitleFont(field, font);
    }
}

void DbGrid::setSelectedField(int field) {
    selectedField_ = field;
    restoreSelectedField();
}

void DbGrid::restoreSelectedField() {
    const int column = gridModel()->columnOfField(selectedField_);
    if (column < 0 || gridModel()->rowCount() == 0) return;
    const int row = std::max(0, currentIndex().row());
    // The view stays where it is across: scrolled to a column far right, a grid just opened
    // would hide the columns beside the frozen ones.
    followingQuery_ = true;
    keepAcross_ = true;
    setCurrentIndex(gridModel()->index(row, column));
    keepAcross_ = false;
    followingQuery_ = false;
    // A hidden view scrolls to its current cell once shown.
    keepAcrossOnShow_ = keepAcrossOnShow_ || !isVisible();
}

void DbGrid::setFrozenColumns(int count) {
    frozenCount_ = std::max(0, count);
    lastAcross_ = horizontalScrollBar()->value();
    updateFrozen();
}

void DbGrid::setCellColorHook(CellColorHook hook) {
    colorHook_ = std::move(hook);
    viewport()->update();
    frozen_->viewport()->update();
}

GridCellColors DbGrid::cellColors(const QModelIndex& index) const {
    if (!colorHook_ || !index.isValid()) return {};
    return colorHook_({index.row(), index.column(), gridModel()->fieldIndex(index.column()),
                       gridModel()->text(index.row(), index.column()), index == currentIndex()});
}

ExportTable DbGrid::exportTable(bool saveAll) const {
    ExportTable table;
    const int columns = gridModel()->columnCount();
    for (int c = 0; c < columns; ++c)
        table.titles.push_back(gridModel()->column(c).title.toStdString());
    std::set<int> rows;
    if (saveAll) {
        for (int r = 0; r < gridModel()->rowCount(); ++r) rows.insert(r);
    } else {
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            rows.insert(index.row());
        if (rows.empty() && currentIndex().isValid()) rows.insert(currentIndex().row());
    }
    for (int r : rows) {
        std::vector<TableCell> row;
        for (int c = 0; c < columns; ++c) {
            const DbValue* v = gridModel()->value(r, c);
            TableCell cell(gridModel()->text(r, c).toStdString());
            if (IsNumber(v))
                cell.number = std::holds_alternative<double>(*v)
                                  ? std::get<double>(*v)
                                  : static_cast<double>(std::get<long long>(*v));
            row.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void DbGrid::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(TableToText(exportTable(false))));
}

bool IsRuleText(const QString& text) {
    return text.size() > 1 && (text.front() == '=' || text.front() == '-') &&
           text.count(text.front()) == text.size();
}

int DbGrid::titleWidth(int column) const {
    const QHeaderView* header = horizontalHeader();
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int needed = static_cast<int>(std::ceil(
                           QFontMetricsF(TitleFont(header, column)).horizontalAdvance(title))) +
                       TitleTextMargins(header);
    return std::max(header->sectionSizeHint(column), needed);
}

int DbGrid::fittingWidth(int column, int width) const {
    // Only the longest values of the first rows are measured (shaping text is slow), so that
    // a long table costs no more than a short one. A cell is drawn a grid line narrower than
    // its column, and the delegate tells what its value needs as the style draws it. A rule
    // (a report's separator of "=" or "-") fills whatever width its column has.
    constexpr int kMeasuredRows = 100;
    constexpr int kMeasuredTexts = 4;
    int needed = titleWidth(column);
    const int rows = std::min(model_->rowCount(), kMeasuredRows);
    std::vector<std::pair<QString, int>> texts;  // with their rows
    texts.reserve(rows);
    qsizetype longest = 0;
    for (int row = 0; row < rows; ++row) {
        QString text = model_->shownText(row, column);
        if (IsRuleText(text)) continue;
        longest = std::max(longest, text.size());
        texts.emplace_back(std::move(text), row);
    }
    std::map<QString, int> measured;
    for (const qsizetype size : {longest, longest - 1})
        for (const auto& [text, row] : texts)
            if (text.size() == size && measured.size() < kMeasuredTexts)
                measured.emplace(text, row);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int gridLine = showGrid() ? 1 : 0;
    // Refreshes show the same values again: their widths are remembered (for one font).
    if (textWidths_.size() > kRememberedWidths) textWidths_.clear();
    const bool checkBox = model_->column(column).checkBox;  // its box takes room beside the text
    for (const auto& [text, row] : measured) {
        auto [known, added] = textWidths_.try_emplace({checkBox, text}, 0);
        if (added)
            known->second =
                itemDelegate()->sizeHint(option, model_->index(row, column)).width() + gridLine;
        needed = std::max(needed, known->second);
    }
    return std::max(width, needed);
}

int DbGrid::columnsWidth() const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

int DbGrid::roomWidth() const {
    return 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + frozenWidth() +
           widestUnfrozen();
}

void DbGrid::setWrappedField(const std::string& fieldName) {
    wrappedField_ = QString::fromStdString(fieldName);
    fitColumns(0, model_->columnCount() - 1);
}

bool DbGrid::wrapsColumn(int column) const {
    return !wrappedField_.isEmpty() && column >= 0 && column < model_->columnCount() &&
           wrappedField_.compare(QString::fromStdString(model_->column(column).fieldName),
                                 Qt::CaseInsensitive) == 0;
}

int DbGrid::wrappedColumn() const {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (wrapsColumn(c)) return c;
    return -1;
}

void DbGrid::fitRows() {
    const int column = wrappedColumn();
    if (column < 0 || isColumnHidden(column)) return;
    // No row is taller than the view, or its other values would lie out of sight: a longer
    // list is cut, its last line shown ending in "…", and its tool tip holds it whole.
    const int room = std::max(verticalHeader()->defaultSectionSize(), viewport()->height());
    for (int row = 0; row < model_->rowCount(); ++row)
        setRowHeight(row, std::min(room, wrappedRowHeight(row)));
}

int DbGrid::wrappedRowHeight(int row) const {
    const int column = wrappedColumn();
    if (column < 0) return verticalHeader()->defaultSectionSize();
    // Laid out as the view draws the cell: a grid line narrower and lower than its place.
    const int gridLine = showGrid() ? 1 : 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::WrapText;
    option.rect =
        QRect(0, 0, columnWidth(column) - gridLine, verticalHeader()->defaultSectionSize());
    return std::max(
        verticalHeader()->defaultSectionSize(),
        itemDelegate()->sizeHint(option, model_->index(row, column)).height() + gridLine);
}

bool DbGrid::wrappedValueCut(int row) const {
    return wrappedColumn() >= 0 && rowHeight(row) < wrappedRowHeight(row);
}

bool DbGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().height() != viewport()->height())
        fitRows();
    return QTableView::viewportEvent(event);
}

void DbGrid::applyColumns() {
    fitColumns(0, model_->columnCount() - 1);
    restoreSelectedField();
    updateFrozen();
}

void DbGrid::fitColumns(int first, int last) {
    // The widths were chosen for narrower fonts: a column grows to show its title and values
    // whole. A column given no width is as wide as they need, and no wider.
    fittingColumns_ = true;
    bool changed = false;
    const int wrapped = wrappedColumn();
    for (int c = std::max(0, first); c <= last && c < model_->columnCount(); ++c) {
        if (c == wrapped) continue;
        int width = fittingWidth(c, model_->column(c).width);
        // A frozen column never scrolls away: fitted to a ticket of many numbers, it would
        // cover every other column.
        if (c < frozenCount_)
            width =
                std::min(width, std::max(model_->column(c).width,
                                         kFrozenColumnChars * fontMetrics().averageCharWidth()));
        changed = changed || width != columnWidth(c);
        setColumnWidth(c, width);
    }
    if (wrapped >= 0) {
        const int set = model_->column(wrapped).width;
        const int width = std::max(set > 0 ? set : widestUnfrozen(wrapped), titleWidth(wrapped));
        changed = changed || width != columnWidth(wrapped);
        setColumnWidth(wrapped, width);
    }
    fittingColumns_ = false;
    fitRows();
    if (changed) updateFrozen();
}

void DbGrid::followQueryRow(int row) {
    // Only the row moves: the view stays where it is across.
    followingQuery_ = true;
    keepAcross_ = true;
    if (row < 0 || row >= model_->rowCount())
        setCurrentIndex(QModelIndex());
    else if (currentIndex().row() != row)
        setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())));
    keepAcross_ = false;
    followingQuery_ = false;
    keepAcrossOnShow_ = keepAcrossOnShow_ || !isVisible();
}

int DbGrid::frozenWidth() const {
    int width = 0;
    for (int c = 0; c < std::min(frozenCount_, model_->columnCount()); ++c) width += columnWidth(c);
    return width;
}

void DbGrid::updateFrozen() {
    const int columns = model_->columnCount();
    // The view beside the frozen columns shows the others, a column wider than that view at
    // least half; where it cannot, they stop being frozen rather than hide a column for good.
    const bool wasInUse = frozenInUse_;
    frozenInUse_ = frozenCount_ > 0 && columns > 0 &&
                   2 * (viewport()->width() - frozenWidth()) >= widestUnfrozen();
    // Cells and titles partly out at the left are drawn from another edge now.
    if (frozenInUse_ != wasInUse) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
    if (!frozenInUse_) {
        frozen_->hide();
        horizontalScrollBar()->setPageStep(viewport()->width());
        lastAcross_ = horizontalScrollBar()->value();
        return;
    }
    for (int c = 0; c < columns; ++c) {
        frozen_->setColumnHidden(c, c >= frozenCount_);
        if (c < frozenCount_) frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    if (frozen_->verticalHeader()->defaultSectionSize() != verticalHeader()->defaultSectionSize()) {
        // That sets every row to it: rows grown for a wrapped value grow again.
        frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        for (int row = 0; row < model_->rowCount(); ++row)
            frozen_->setRowHeight(row, rowHeight(row));
    }
    // On the side the layout starts from: laid out right to left, the first columns stand
    // at the right.
    const QRect rows = viewport()->geometry();
    frozen_->setGeometry(isRightToLeft() ? rows.right() + 1 - frozenWidth() : rows.left(),
                         frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->show();
    fitAcross();
}

int DbGrid::widestUnfrozen(int except) const {
    int widest = 0;
    for (int c = frozenCount_; c < model_->columnCount(); ++c)
        if (c != except && !isColumnHidden(c)) widest = std::max(widest, columnWidth(c));
    return widest;
}

ColumnRow DbGrid::columnRow() const {
    ColumnRow row;
    for (int c = 0; c < model_->columnCount(); ++c)
        row.widths.push_back(isColumnHidden(c) ? 0 : columnWidth(c));
    row.frozen = frozenInUse_ ? frozenCount_ : 0;
    row.view = viewport()->width();
    return row;
}

void DbGrid::settleAcross(int value) {
    settling_ = true;
    horizontalScrollBar()->setValue(value);
    settling_ = false;
    lastAcross_ = horizontalScrollBar()->value();
}

void DbGrid::fitAcross() {
    QScrollBar* across = horizontalScrollBar();
    const std::vector<int> stops = StopsBesideFrozen(columnRow());
    // The first stop from which the last column ends inside the view; past the natural end
    // when the view beside the frozen columns is not a whole number of columns wide.
    const int end = std::max(0, horizontalHeader()->length() - viewport()->width());
    const auto last = std::lower_bound(stops.begin(), stops.end(), end);
    settling_ = true;
    across->setRange(0, last == stops.end() ? stops.back() : *last);
    across->setPageStep(std::max(1, viewport()->width() - frozenWidth()));
    settling_ = false;
    // Where the view stood before the range changed, on a column stop.
    settleAcross(SettledAcross(stops, lastAcross_, lastAcross_, true));
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == frozen_ || watched == frozen_->viewport())) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        if (std::abs(delta.x()) > std::abs(delta.y())) {
            QCoreApplication::sendEvent(horizontalScrollBar(), event);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool DbGrid::event(QEvent* event) {
    // The frozen columns mark the current cell while the grid has the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        frozen_->viewport()->update();
    if (event->type() != QEvent::Show) return QTableView::event(event);
    keepAcross_ = keepAcrossOnShow_;
    const bool done = QTableView::event(event);
    keepAcross_ = false;
    keepAcrossOnShow_ = false;
    return done;
}

void DbGrid::showEvent(QShowEvent* event) {
    Guarded([this] { model_->ReloadIfPending(); });
    QTableView::showEvent(event);
}

void DbGrid::hideEvent(QHideEvent* event) {
    QTableView::hideEvent(event);
    // A row header keeps a few bytes for each row, even once the rows are gone: out of
    // sight in a window that stays, a grid over a long result gives up its rows until shown
    // again, and its headers for new ones.
    constexpr int kRowsGivenUpOutOfSight = 65536;
    if (event->spontaneous() || !window()->isVisible() ||
        model_->rowCount() < kRowsGivenUpOutOfSight)
        return;
    model_->setRowsAside();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    setVerticalHeader(new QHeaderView(Qt::Vertical, this));
    frozen_->setVerticalHeader(new QHeaderView(Qt::Vertical, frozen_));
    verticalHeader()->setDefaultSectionSize(rowHeight);
    frozen_->verticalHeader()->setDefaultSectionSize(rowHeight);
    setUpRowHeaders();
}

void DbGrid::setUpRowHeaders() {
    verticalHeader()->hide();
    frozen_->verticalHeader()->hide();
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            GuardedSlot(frozen_,
                        [this](int row, int, int height) { frozen_->setRowHeight(row, height); }));
}

void DbGrid::resizeEvent(QResizeEvent* event) {
    const int column = currentIndex().column();
    const int narrowed = event->oldSize().width() - event->size().width();
    const auto cut = [this, column](int view) {
        return columnViewportPosition(column) + columnWidth(column) > view;
    };
    const bool wasWhole =
        column >= frozenCount_ && narrowed > 0 && !cut(viewport()->width() + narrowed);
    QTableView::resizeEvent(event);
    updateFrozen();
    // The column the player works in stays whole in a view made narrower.
    if (wasWhole && cut(viewport()->width())) scrollTo(currentIndex());
}

void DbGrid::updateGeometries() {
    // The range it sets may cut the one that ends beside the frozen columns: fitAcross sets
    // it anew and the view back where it stood.
    settling_ = true;
    QTableView::updateGeometries();
    settling_ = false;
    // The titles' height follows their fonts: the frozen columns' titles stay level. The
    // view's width decides whether the frozen columns leave room, and the scroll range
    // follows it.
    if (!fittingColumns_ && frozenCount_ > 0) updateFrozen();
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    textWidths_.clear();
    // Rows as high and columns as wide as the new font needs, the frozen columns with them: a
    // smaller font narrows them again.
    verticalHeader()->setDefaultSectionSize(
        std::max(defaultRowHeight_, fontMetrics().height() + kRowTextMargin));
    fitColumns(0, model_->columnCount() - 1);
}

void DbGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* across = horizontalScrollBar();
    const int left = across->value();
    settling_ = true;
    QTableView::scrollTo(index, hint);
    settling_ = false;
    if (keepAcross_) {
        settleAcross(left);
        return;
    }
    if (!frozenInUse_ || !index.isValid()) {
        lastAcross_ = across->value();
        return;
    }
    // A frozen cell is always in sight: only its row is scrolled to. Another is brought
    // wholly beside the frozen columns, never under them where no click reaches it.
    int target = left;
    if (index.column() >= frozenCount_) {
        const auto [stop, reach] = ColumnReach(columnRow(), index.column());
        const int end = horizontalHeader()->sectionPosition(index.column()) +
                        columnWidth(index.column()) - viewport()->width();
        if (reach > stop) {
            // Wider than the view beside the frozen columns: it fills that view anywhere from
            // its start to its end; from elsewhere it comes with its start at their edge.
            if (left < stop || left > reach) target = stop;
        } else if (stop < left) {
            target = stop;
        } else if (end > left) {
            const std::vector<int> stops = StopsBesideFrozen(columnRow());
            target = *std::lower_bound(stops.begin(), stops.end(), end);
        }
    }
    settleAcross(target);
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    if (!frozenInUse_ || !current.isValid() || current.column() < frozenCount_) return next;
    // In a column wider than the view beside the frozen columns a step across first brings
    // its other end into sight: its end before the next column, its start before the one
    // before it, and End shows the last column's start, then its end.
    const auto [start, end] = ColumnReach(columnRow(), current.column());
    const int left = horizontalScrollBar()->value();
    const bool forward = action == MoveRight || (action == MoveEnd && next == current);
    if (forward && start <= left && left < end) {
        settleAcross(end);
        return current;
    }
    if (action == MoveLeft && start < left && left <= end) {
        settleAcross(start);
        return current;
    }
    return next;
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    // The view's own copy takes the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    // Tab walks the cells; Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any of them, as
    // they leave every control that keeps Tab for itself.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier;
        QAbstractScrollArea::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QModelIndex current = currentIndex();
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        model_->hasCell(current) && !model_->column(current.column()).editHint.isEmpty()) {
        event->accept();
        emit cellEditKeyPressed(current.row(), current.column());
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::mousePressEvent(QMouseEvent* event) {
    // The table view scrolls to a pressed cell once no double-click can follow: a partly shown
    // one would move under the pointer, and the next click land on another cell.
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    QTableView::mousePressEvent(event);
    setAutoScroll(autoScroll);
}

bool DbGrid::focusNextPrevChild(bool next) {
    // Tab goes on through the cells, and out of the grid after the last one, Shift+Tab before
    // the first, where the table view would go round to the other end and keep the focus.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const QModelIndex to = QTableView::moveCursor(next ? MoveNext : MovePrevious, {});
        const auto order = [](const QModelIndex& index) {
            return std::pair(index.row(), index.column());
        };
        if (!to.isValid() || (next ? order(to) <= order(current) : order(to) >= order(current)))
            return QAbstractScrollArea::focusNextPrevChild(next);
    }
    return QTableView::focusNextPrevChild(next);
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A screen reader hears a move of the current cell as a move of the focus: one made while
    // the focus is elsewhere (a refresh of the rows) would take its attention from there.
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (QTableView::edit(index, trigger, event)) return true;
    if (trigger != EditKeyPressed || !model_->hasCell(index)) return false;
    emit cellEditKeyPressed(index.row(), index.column());
    return true;
}

void DbGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // A cell or title partly out at the left is drawn from the edge of the view, not where it
    // stands: pixels moved along with the rest would keep what that edge showed before.
    if (dx != 0) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
}

namespace {

// Widens the side of a splitter that holds a grid to the grid's room, as KeepRoomForGrid says.
class GridRoomKeeper : public QObject {
public:
    GridRoomKeeper(QSplitter* splitter, DbGrid* grid, QWidget* side)
        : QObject(splitter), splitter_(splitter), grid_(grid), side_(side) {
        grid->installEventFilter(this);
        connect(grid->model(), &QAbstractItemModel::modelReset, this,
                GuardedSlot(this, &GridRoomKeeper::give));
        // The player's choice stays.
        connect(splitter, &QSplitter::splitterMoved, this,
                GuardedSlot(this, [this] { playerMoved_ = true; }));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_) return QObject::eventFilter(watched, event);
        // A narrower window or the player's drag narrows the grid with its side; what the
        // other contents of its side take from it is given back.
        if (event->type() == QEvent::Show ||
            (event->type() == QEvent::Resize && side_->width() >= sideWidth_))
            give();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            sideWidth_ = side_->width();
        return QObject::eventFilter(watched, event);
    }

private:
    void give() {
        if (giving_ || playerMoved_ || !grid_->isVisible()) return;
        const int wanted = grid_->roomWidth() - grid_->width();
        if (wanted <= 0) return;
        QList<int> sizes = splitter_->sizes();
        const int at = splitter_->indexOf(side_);
        int given = 0;
        for (int i = 0; i < sizes.size() && given < wanted; ++i) {
            if (i == at) continue;
            const QWidget* other = splitter_->widget(i);
            const int least = std::max(other->minimumWidth(), other->minimumSizeHint().width());
            const int taken = std::clamp(sizes[i] - least, 0, wanted - given);
            sizes[i] -= taken;
            given += taken;
        }
        if (given == 0) return;
        sizes[at] += given;
        giving_ = true;  // the grid is resized on the way
        splitter_->setSizes(sizes);
        giving_ = false;
    }

    QSplitter* splitter_;
    DbGrid* grid_;
    QWidget* side_;
    bool giving_ = false;
    bool playerMoved_ = false;
    int sideWidth_ = -1;
};

}  // namespace

void KeepRoomForGrid(QSplitter* splitter, DbGrid* grid) {
    QWidget* side = grid;
    while (side != nullptr && side->parentWidget() != splitter) side = side->parentWidget();
    if (side != nullptr) new GridRoomKeeper(splitter, grid, side);
}

// ---- printing ----

namespace {

void SetGridPageLayout(QPrinter& printer) {
    SetPageMargins(printer, 2);
}

// A table laid out on pages: pages down the rows, and for each stretch of rows the pages
// across the columns.
class TablePages {
public:
    TablePages(const ExportTable& table, const PrintedColumns& layout, const QPrinter& printer,
               const GridPrintTexts& texts);
    std::size_t count() const { return pages_.size(); }
    void paint(QPainter& painter, std::size_t page) const;

private:
    struct Page {
        std::size_t firstRow = 0, endRow = 0;
        std::size_t across = 0;  // into across_
        bool withTitle = false;
    };
    QString groupOf(std::size_t c) const {
        return c < layout_.groups.size() ? QString::fromStdString(layout_.groups[c]) : QString();
    }
    void drawCell(QPainter& painter, const QRectF& cell, const QString& text, Qt::Alignment align,
                  const QFontMetricsF& metrics) const;
    void drawTitles(QPainter& painter, const PageAcross& onPage, double top) const;
    void drawRow(QPainter& painter, const PageAcross& onPage, double top,
                 const std::vector<TableCell>& cells) const;
    void drawPageTexts(QPainter& painter) const;

    ExportTable table_;
    PrintedColumns layout_;
    GridPrintTexts texts_;
    QRectF page_;
    QFont font_{"Arial", 9};
    QFont bold_;
    QFont titleFont_{"Arial", 12, QFont::Bold};
    QFontMetricsF cellMetrics_;
    QFontMetricsF titleMetrics_;
    double rowHeight_ = 0;
    double padding_ = 0;
    bool grouped_ = false;
    TablePageHeights heights_;
    std::vector<PageAcross> across_;
    std::vector<Page> pages_;
};

TablePages::TablePages(const ExportTable& table, const PrintedColumns& layout,
                       const QPrinter& printer, const GridPrintTexts& texts)
    : table_(table),
      layout_(layout),
      texts_(texts),
      page_(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()),
      bold_([this] {
          QFont bold = font_;
          bold.setBold(true);
          return bold;
      }()),
      cellMetrics_(font_, &printer),
      titleMetrics_(bold_, &printer) {
    const double lineHeight = cellMetrics_.height();
    rowHeight_ = lineHeight * 1.4;
    padding_ = lineHeight * 0.25;

    // Screen pixels to printer pixels; a column widens where its printed title or values
    // need more.
    const size_t columns = table_.titles.size();
    const double dotsPerPixel = printer.resolution() / 96.0;
    std::vector<double> widthOf(columns);
    for (size_t c = 0; c < columns; ++c) {
        const int w = c < layout_.widths.size() && layout_.widths[c] > 0 ? layout_.widths[c] : 64;
        double needed = titleMetrics_.horizontalAdvance(QString::fromStdString(table_.titles[c]));
        std::set<std::string> measured;
        for (const auto& row : table_.rows) {
            if (c >= row.size()) continue;
            const auto [shown, added] = measured.insert(ShownText(row[c].text));
            if (added)
                needed = std::max(needed,
                                  cellMetrics_.horizontalAdvance(QString::fromStdString(*shown)));
        }
        widthOf[c] = std::max(w * dotsPerPixel, needed + 2 * padding_ + 1);
    }
    // At the font's own size: the columns that do not fit the page go on across further
    // pages, each with the key columns and the title rows.
    across_ = PagesAcross(widthOf, layout_.keys, page_.width());
    if (across_.empty()) across_.emplace_back();  // no column: the page texts alone
    for (size_t c = 0; c < columns; ++c) grouped_ = grouped_ || !groupOf(c).isEmpty();

    heights_.page = page_.height();
    heights_.header = texts_.pageHeader.isEmpty() ? 0 : rowHeight_;
    heights_.title =
        texts_.title.isEmpty() ? 0 : QFontMetricsF(titleFont_, &printer).height() * 1.5;
    heights_.titleRows = grouped_ ? 2 * rowHeight_ : rowHeight_;
    heights_.row = rowHeight_;
    heights_.footer = rowHeight_;
    const size_t rowCount = columns == 0 ? 0 : table_.rows.size();
    for (size_t row = 0; pages_.empty() || row < rowCount;) {
        const bool withTitle = row == 0;
        const size_t end = std::min(rowCount, row + RowsOnPage(heights_, withTitle));
        for (size_t a = 0; a < across_.size(); ++a) pages_.push_back({row, end, a, withTitle});
        row = end;
    }
}

// The text on the cell's first row.
void TablePages::drawCell(QPainter& painter, const QRectF& cell, const QString& text,
                          Qt::Alignment align, const QFontMetricsF& metrics) const {
    painter.drawRect(cell);
    const QRectF inner(cell.left() + padding_, cell.top(), cell.width() - 2 * padding_, rowHeight_);
    painter.drawText(inner, align | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, inner.width()));
}

// A column under a group has its title in the second row; any other title takes both rows,
// read on the first, where the group titles are.
void TablePages::drawTitles(QPainter& painter, const PageAcross& onPage, double top) const {
    painter.setFont(bold_);
    double left = page_.left();
    for (size_t i = 0; i < onPage.columns.size();) {
        const QString group = groupOf(onPage.columns[i]);
        size_t end = i + 1;
        double width = onPage.widths[i];
        while (!group.isEmpty() && end < onPage.columns.size() &&
               groupOf(onPage.columns[end]) == group)
            width += onPage.widths[end++];
        if (grouped_ && !group.isEmpty()) {
            drawCell(painter, QRectF(left, top, width, rowHeight_), group, Qt::AlignHCenter,
                     titleMetrics_);
            double under = left;
            for (size_t k = i; k < end; ++k) {
                drawCell(painter, QRectF(under, top + rowHeight_, onPage.widths[k], rowHeight_),
                         QString::fromStdString(table_.titles[onPage.columns[k]]), Qt::AlignLeft,
                         titleMetrics_);
                under += onPage.widths[k];
            }
        } else {
            drawCell(painter, QRectF(left, top, width, grouped_ ? 2 * rowHeight_ : rowHeight_),
                     QString::fromStdString(table_.titles[onPage.columns[i]]), Qt::AlignLeft,
                     titleMetrics_);
        }
        left += width;
        i = end;
    }
}

void TablePages::drawRow(QPainter& painter, const PageAcross& onPage, double top,
                         const std::vector<TableCell>& cells) const {
    painter.setFont(font_);
    double left = page_.left();
    for (size_t i = 0; i < onPage.columns.size(); ++i) {
        const size_t c = onPage.columns[i];
        const bool inRow = c < cells.size();
        drawCell(painter, QRectF(left, top, onPage.widths[i], rowHeight_),
                 QString::fromStdString(ShownText(inRow ? cells[c].text : std::string())),
                 inRow && cells[c].number.has_value() ? Qt::AlignRight : Qt::AlignLeft,
                 cellMetrics_);
        left += onPage.widths[i];
    }
}

void TablePages::drawPageTexts(QPainter& painter) const {
    painter.setFont(font_);
    if (!texts_.pageHeader.isEmpty()) {
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(QRectF(page_.left(), page_.top(), page_.width(), rowHeight_),
                         Qt::AlignHCenter | Qt::AlignVCenter, texts_.pageHeader);
    }
    painter.setPen(Qt::black);
    const QRectF footer(page_.left(), page_.bottom() - rowHeight_, page_.width(), rowHeight_);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, texts_.footerLeft);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, texts_.footerRight);
}

void TablePages::paint(QPainter& painter, std::size_t index) const {
    const Page& page = pages_.at(index);
    const PageAcross& onPage = across_[page.across];
    drawPageTexts(painter);
    double top = page_.top() + heights_.header;
    if (page.withTitle && !texts_.title.isEmpty()) {
        painter.setFont(titleFont_);
        painter.drawText(QRectF(page_.left(), top, page_.width(), heights_.title), Qt::AlignCenter,
                         texts_.title);
        top += heights_.title;
    }
    drawTitles(painter, onPage, top);
    top += heights_.titleRows;
    for (size_t r = page.firstRow; r < page.endRow; ++r) {
        drawRow(painter, onPage, top, table_.rows[r]);
        top += rowHeight_;
    }
}

}  // namespace

PrintOut LayOutTable(const ExportTable& table, const PrintedColumns& columns, QPrinter& printer,
                     const GridPrintTexts& texts) {
    SetGridPageLayout(printer);
    const auto pages = std::make_shared<const TablePages>(table, columns, printer, texts);
    return {texts.title, pages->count(),
            [pages](QPainter& painter, std::size_t page) { pages->paint(painter, page); }};
}

std::string PrintTable(const ExportTable& table, const PrintedColumns& columns, QPrinter& printer,
                       const GridPrintTexts& texts) {
    return Print(LayOutTable(table, columns, printer, texts), printer);
}

PrintOut LayOutGrid(const DbGrid& grid, QPrinter& printer, const GridPrintTexts& texts) {
    const ExportTable table = grid.exportTable(true);
    const std::vector<size_t> filled = FilledColumns(table);
    PrintedColumns layout;
    for (size_t c : filled) {
        layout.widths.push_back(grid.columnWidth(static_cast<int>(c)));
        layout.groups.push_back(grid.gridModel()->column(static_cast<int>(c)).group.toStdString());
        if (c < static_cast<size_t>(grid.frozenColumns())) ++layout.keys;
    }
    return LayOutTable(PickColumns(table, filled), layout, printer, texts);
}

void PreviewGrid(DbGrid& grid, const GridPrintTexts& texts, const PrintProgress& progress) {
    QPrinter& printer = ProgramPrinter();
    SetGridPageLayout(printer);
    ShowPrintPreview(
        &grid, printer, texts.title,
        [&](QPrinter& target) { return LayOutGrid(grid, target, texts); }, progress);
}
