#include "platform/gui/TextListComboBox.h"

#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

#include "platform/gui/TextListModel.h"

void TextListComboBox::setTextList(std::shared_ptr<TextListModel> texts) {
    setModel(texts.get());
    texts_ = std::move(texts);  // the model shown before may go now
    updateGeometry();
}

QString TextListComboBox::widestText() const {
    return texts_ ? texts_->widestText(font()) : QString();
}

QSize TextListComboBox::sizeHint() const {
    const SizeAdjustPolicy policy = sizeAdjustPolicy();
    if (!texts_ || (policy != AdjustToContents && policy != AdjustToContentsOnFirstShow))
        return QComboBox::sizeHint();
    // As QComboBox works it out for items without icons.
    const QFontMetrics& metrics = fontMetrics();
    const int width = count() == 0 ? 7 * metrics.horizontalAdvance(QLatin1Char('x'))
                                   : metrics.boundingRect(widestText()).width();
    const QSize contents(width, std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize TextListComboBox::minimumSizeHint() const {
    // Without a minimum contents length a combo box sized to its contents needs them whole.
    return texts_ && minimumContentsLength() == 0 ? sizeHint() : QComboBox::minimumSizeHint();
}
