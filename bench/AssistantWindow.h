#pragma once

#include <QListWidget>

#include "assistant/U_assistantfilter.h"

// The Filters Assistant of the "Number Sum" filter over all four positions.
inline TassistantfilterForm* NewAssistantWindow() {
    auto* form = new TassistantfilterForm(nullptr);
    form->FilterTag = 6;
    for (int position = 1; position <= 4; ++position) {
        auto* item = new QListWidgetItem(QString::number(position), form->seposCheckList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return form;
}
