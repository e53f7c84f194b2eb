// The main window's Setup 1 panel: the number buttons of the Position tab and the picks.
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/U_main.h"
#include "platform/Error.h"

namespace {
// A picked number button shows its caption in this colour (red 255, green 69, blue 0).
const QColor kSelectedColour(255, 69, 0);

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void ShowSelected(QPushButton* button, bool selected) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, selected ? kSelectedColour : QColor(Qt::black));
    button->setPalette(palette);
}
}  // namespace

std::vector<QPushButton*> TfrmMaim::NumberButtons() const {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : ui->TabSheet8->findChildren<QPushButton*>()) {
        const int tag = button->property("Tag").toInt();
        if (tag >= 1 && tag <= 40) buttons.push_back(button);
    }
    return buttons;
}

void TfrmMaim::ApplyPositionNumbers(std::array<std::string, 4> texts) {
    std::array<std::vector<int>, 4> lists;
    for (int i = 0; i < 4; ++i) {
        try {
            lists[i] = ParseNumberList(Trim(texts[i]));
        } catch (const ConversionError&) {
            // An unreadable text leaves its position without picks.
        }
    }
    for (QPushButton* button : NumberButtons()) {
        const int tag = button->property("Tag").toInt();
        const auto& list = lists[(tag - 1) / 10];
        const int number = button->text().toInt();
        ShowSelected(button, std::find(list.begin(), list.end(), number) != list.end());
    }
    for (int i = 0; i < 4; ++i) {
        g_vSelectedNumbers[i].clear();
        for (const int number : lists[i]) g_vSelectedNumbers[i].push_back(std::to_string(number));
    }
}

void TfrmMaim::RefreshSelectionInfo() {
    QStringList lines;
    long long combinations = 1;
    const int positions = g_iMatch == 4 ? 4 : 3;
    for (int i = 0; i < positions; ++i) {
        QString line = QString("Position %1: ").arg(i + 1);
        for (const auto& number : g_vSelectedNumbers[i])
            line += " " + QString::fromStdString(number);
        lines.append(line);
    }
    for (int i = 0; i < g_iMatch && i < 4; ++i)
        combinations *= static_cast<long long>(g_vSelectedNumbers[i].size());
    lines.append(QString("Total: %1 Combinations.").arg(combinations));
    ui->MemInfo->setPlainText(lines.join("\n"));
}
