#include "support/WidgetLayout.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "platform/gui/CaptionFit.h"
#include "platform/gui/Grid.h"
#include "support/ChartTexts.h"
#include "support/TextRecorder.h"

namespace {

constexpr int kMeasuredRows = 100;

void GridTextsCutOff(const QTableView* grid, std::vector<std::string>& cut) {
    const QAbstractItemModel* model = grid->model();
    if (model == nullptr) return;
    const std::string name = grid->objectName().toStdString() + ": ";
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int width = grid->columnWidth(c);
        if (grid->horizontalHeader()->isVisible() &&
            grid->horizontalHeader()->sectionSizeHint(c) > width)
            cut.push_back(name + model->headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            if (IsRuleText(index.data().toString())) continue;
            // The cell is drawn a grid line narrower than its column.
            if (grid->itemDelegateForIndex(index)->sizeHint(option, index).width() +
                    (grid->showGrid() ? 1 : 0) >
                width) {
                cut.push_back(name + index.data().toString().toStdString());
                break;  // one value tells the column is too narrow
            }
        }
    }
}

const QChar kEllipsis(0x2026);

bool IsCutLabel(const QString& label) { return label.contains(kEllipsis) || label.endsWith("..."); }

// A list laid out in one row shows every item within its view.
bool ListItemsOutside(const QListWidget* list) {
    if (list->flow() != QListView::LeftToRight || list->isWrapping()) return false;
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i)
        if (!view.contains(list->visualItemRect(list->item(i)))) return true;
    return false;
}

}  // namespace

std::vector<std::string> WidgetsCutOff(const QWidget* window) {
    std::vector<std::string> cut;
    // Texts the painting itself had to elide: grid cells and titles, chart labels.
    for (const QString& text : DrawnTexts(const_cast<QWidget*>(window)))
        if (text.contains(kEllipsis)) cut.push_back("drawn " + text.toStdString());
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window)) continue;
        // A chart's axes cut their labels to "...", its plot's edges the points' values.
        if (const auto* chart = qobject_cast<const PointChart*>(child)) {
            const std::string name = child->objectName().toStdString() + ": ";
            for (const Qt::Edge edge : {Qt::BottomEdge, Qt::LeftEdge})
                for (const QString& label : ShownChartTexts(*chart, edge))
                    if (IsCutLabel(label)) cut.push_back(name + label.toStdString());
            for (const QString& text : TextsAcrossPlotEdge(*chart))
                cut.push_back(name + text.toStdString() + " at the plot's edge");
            for (const QString& value : ValuesOverTheLine(*chart))
                cut.push_back(name + value.toStdString());
        }
        // A drop-down list shows its items whole; a one-row list all of its items.
        if (qobject_cast<const QComboBox*>(child) != nullptr && CaptionShortfall(child) > 0)
            cut.push_back(child->objectName().toStdString());
        if (const auto* list = qobject_cast<const QListWidget*>(child);
            list != nullptr && ListItemsOutside(list))
            cut.push_back(child->objectName().toStdString());
        // The frozen columns are a second view over their grid's own columns.
        if (const auto* grid = qobject_cast<const QTableView*>(child);
            grid != nullptr && child->objectName() != "FrozenColumns")
            GridTextsCutOff(grid, cut);
        const bool showsText = qobject_cast<const QLabel*>(child) != nullptr ||
                               qobject_cast<const QAbstractButton*>(child) != nullptr;
        const bool shown = showsText || qobject_cast<const QLineEdit*>(child) != nullptr ||
                           qobject_cast<const QProgressBar*>(child) != nullptr;
        if (!shown) continue;
        const QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
        QSize needed = child->sizeHint();
        // A push button's hint keeps a minimum width its text does not need; what the text
        // and icon take counts.
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            const auto* tool = qobject_cast<const QToolButton*>(child);
            if (button->text().isEmpty() ||
                (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;  // an arrow or a picture
            QString text = button->text();
            text.remove('&');
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            needed = QSize(
                std::min(needed.width(), button->fontMetrics().horizontalAdvance(text) + icon + 8),
                std::min(needed.height(), button->fontMetrics().height()));
        }
        if (!window->rect().contains(area) ||
            (showsText && (area.width() < needed.width() || area.height() < needed.height())))
            cut.push_back(child->objectName().toStdString());
    }
    return cut;
}
