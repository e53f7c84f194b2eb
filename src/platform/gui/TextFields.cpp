#include "platform/gui/TextFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>
#include <utility>

#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

namespace {

bool IsReadOnlyTextField(QObject* object) {
    if (const auto* line = qobject_cast<QLineEdit*>(object)) return line->isReadOnly();
    if (const auto* box = qobject_cast<QTextEdit*>(object)) return box->isReadOnly();
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(object)) return plain->isReadOnly();
    return false;
}

// The rule of a one-line field. The field undoes an edit its validator finds invalid and
// then signals inputRejected, as it does when its maximum length cuts an edit; the player
// is told once the edit is over, not from inside the field's own handling of it.
class OneLineRule : public QValidator {
public:
    explicit OneLineRule(QLineEdit* field) : QValidator(field), field_(field) {
        field->setValidator(this);
        connect(field, &QLineEdit::inputRejected, this, GuardedSlot(this, &OneLineRule::Rejected));
    }

    State validate(QString& input, int&) const override {
        if (FitsOneLineField(input)) return Acceptable;
        refused_ = true;
        return Invalid;
    }

private:
    void Rejected() {
        if (std::exchange(refused_, false))
            refusedEdit_ = true;
        else
            cut_ = true;
        if (std::exchange(telling_, true)) return;
        QMetaObject::invokeMethod(this, GuardedSlot(this, &OneLineRule::Tell),
                                  Qt::QueuedConnection);
    }

    void Tell() {
        telling_ = false;
        const bool refused = std::exchange(refusedEdit_, false);
        const bool cut = std::exchange(cut_, false);
        // A text the program itself put in is no edit of the player's: it is not undone.
        if (refused && FitsOneLineField(field_->text())) {
            MessageBox(field_->window(),
                       "This field holds one line: a text with a line break or another control "
                       "character cannot go into it. The field was left as it was.",
                       "Tip!", MsgButtons::Ok, MsgIcon::Warning);
        } else if (cut) {
            MessageBox(field_->window(),
                       QString("This field holds at most %1 characters: only the first %1 were "
                               "taken.")
                           .arg(field_->maxLength()),
                       "Tip!", MsgButtons::Ok, MsgIcon::Warning);
        }
    }

    QLineEdit* field_;
    mutable bool refused_ = false;  // validate() refused the text it was last given
    bool refusedEdit_ = false;
    bool cut_ = false;
    bool telling_ = false;
};

}  // namespace

bool FitsOneLineField(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

bool RefusedByTextFieldRule(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::InputMethod) return IsReadOnlyTextField(receiver);
    if (event->type() == QEvent::Polish) {
        auto* field = qobject_cast<QLineEdit*>(receiver);
        if (field != nullptr && field->validator() == nullptr) new OneLineRule(field);
    }
    return false;
}
