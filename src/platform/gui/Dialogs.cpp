#include "platform/gui/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <optional>
#include <variant>

#include "platform/gui/Application.h"
#include "platform/gui/PrintDialog.h"

namespace {

using ModalAction = std::function<void(QDialog*)>;
using Step = std::variant<MsgResult, QString, ModalAction>;

DialogScript* g_current = nullptr;

QString g_applicationTitle;

// While a modal window runs, the windows that stay on top let it come above them (a window
// left above it could be neither read past nor closed); they stay on top again after it.
class TopMostsLowered {
public:
    explicit TopMostsLowered(const QWidget* modal) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QWindow* window = widget->windowHandle();
            if (widget == modal || !widget->isVisible() || window == nullptr ||
                !window->flags().testFlag(Qt::WindowStaysOnTopHint))
                continue;
            window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
            lowered_.emplace_back(window);
        }
    }
    ~TopMostsLowered() {
        for (const QPointer<QWindow>& window : lowered_)
            if (window != nullptr) window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    }
    TopMostsLowered(const TopMostsLowered&) = delete;
    TopMostsLowered& operator=(const TopMostsLowered&) = delete;

private:
    std::vector<QPointer<QWindow>> lowered_;
};

// Marks a window for as long as ShowModal runs it, on every way out.
class ModalRun {
public:
    explicit ModalRun(QDialog* form) : form_(form) { form_->setProperty(kRunsModally, true); }
    ~ModalRun() {
        if (form_ != nullptr) form_->setProperty(kRunsModally, QVariant());
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    static bool Runs(const QDialog* form) { return form->property(kRunsModally).toBool(); }

private:
    static constexpr const char* kRunsModally = "ardevalRunsModally";
    QPointer<QDialog> form_;
};

class KeyDownHook : public QObject {
public:
    KeyDownHook(QObject* field, std::function<bool(int key)> keyDown)
        : QObject(field), keyDown_(std::move(keyDown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && keyDown_(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int key)> keyDown_;
};

// Qt shows a window's native window after its show event even when a handler of that event
// closed the window (its error box answered, then the window closed before it opened): a
// modal native window of a hidden widget would hold every other window, and go on holding
// them once deleted. It is hidden the way a shown window is.
void HideWhatQtShowedAfterAClose(QWidget* form) {
    const QWindow* window = form->windowHandle();
    if (window == nullptr || !window->isVisible()) return;
    form->setAttribute(Qt::WA_WState_Hidden, false);
    form->hide();
}

}  // namespace

QString ToQtFileFilter(const QString& filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    if (filter.isEmpty()) return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i];
        const QRegularExpressionMatch shown = trailingPatterns.match(description);
        // Without a pattern part, the patterns the description shows are meant.
        const QString patternText = i + 1 < parts.size() ? parts[i + 1]
                                    : shown.hasMatch()   ? shown.captured(1)
                                                         : QStringLiteral("*");
        description.truncate(shown.hasMatch() ? shown.capturedStart() : description.size());
        QStringList patterns =
            patternText.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            // "*.*" means every file on Windows, but only names with a dot here.
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        result << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result.join(QStringLiteral(";;"));
}

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// What a box answers when it is closed without a choice: Cancel, else No, else Ok.
MsgResult Dismissed(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
            return MsgResult::Cancel;
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::Ok:
            break;
    }
    return MsgResult::Ok;
}

MsgResult ShowRealMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MsgButtons buttons, MsgIcon icon, bool defaultNo) {
    QMessageBox box(ToQtIcon(icon), caption, text, ToQtButtons(buttons), owner);
    // The message can be selected, and a label that can aligns its lines by their own
    // direction: laid out right to left, they start at the right, as its icon and buttons do.
    if (box.isRightToLeft())
        if (auto* message = box.findChild<QLabel*>("qt_msgbox_label"))
            message->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    const MsgResult dismissed = Dismissed(buttons);
    if (defaultNo) {
        box.setDefaultButton(dismissed == MsgResult::Cancel ? QMessageBox::Cancel
                                                            : QMessageBox::No);
    }
    const TopMostsLowered lowered(&box);
    // A window manager may give the focus back to another window of the program than the one
    // the box came over (openbox passes over a tool window): the keys go back where they were.
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    const auto giveBackFocus = qScopeGuard([&wasActive] {
        if (wasActive != nullptr && wasActive->isVisible()) wasActive->activateWindow();
    });
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return dismissed;
    }
}

}  // namespace

struct DialogScript::Impl {
    std::deque<Step> steps;
    std::vector<ShownDialog> shown;
    std::vector<ShownDialog> unexpected;
    DialogScript* previous = nullptr;

    // Records the dialog and takes the next step when it is of type T; otherwise the
    // dialog is unexpected and the step stays for the dialog it was meant for.
    template <typename T>
    std::optional<T> take(const ShownDialog& dialog) {
        shown.push_back(dialog);
        if (!steps.empty() && std::holds_alternative<T>(steps.front())) {
            T step = std::get<T>(std::move(steps.front()));
            steps.pop_front();
            return step;
        }
        unexpected.push_back(dialog);
        return std::nullopt;
    }
};

struct DialogScriptAccess {
    template <typename T>
    static std::optional<T> take(DialogScript& script, const ShownDialog& dialog) {
        return script.impl_->take<T>(dialog);
    }
};

DialogScript::DialogScript() : impl_(new Impl) {
    impl_->previous = g_current;
    g_current = this;
}

DialogScript::~DialogScript() {
    g_current = impl_->previous;
    delete impl_;
}

DialogScript& DialogScript::answer(MsgResult result) {
    impl_->steps.emplace_back(result);
    return *this;
}

DialogScript& DialogScript::chooseFile(const QString& path) {
    impl_->steps.emplace_back(path);
    return *this;
}

DialogScript& DialogScript::onModal(std::function<void(QDialog*)> act) {
    impl_->steps.emplace_back(std::move(act));
    return *this;
}

const std::vector<ShownDialog>& DialogScript::shown() const { return impl_->shown; }

QStringList DialogScript::messages() const {
    QStringList texts;
    for (const ShownDialog& dialog : impl_->shown) {
        if (dialog.kind == ShownDialog::Kind::Message) texts << dialog.text;
    }
    return texts;
}

const std::vector<ShownDialog>& DialogScript::unexpected() const { return impl_->unexpected; }

bool DialogScript::allUsed() const { return impl_->steps.empty(); }

DialogScript* DialogScript::Current() { return g_current; }

MsgResult MessageBox(QWidget* owner, const QString& text, const QString& caption,
                     MsgButtons buttons, MsgIcon icon, bool defaultNo) {
    if (DialogScript* script = DialogScript::Current()) {
        const ShownDialog dialog{ShownDialog::Kind::Message, caption, text, buttons, icon};
        return DialogScriptAccess::take<MsgResult>(*script, dialog).value_or(Dismissed(buttons));
    }
    return ShowRealMessageBox(owner, text, caption, buttons, icon, defaultNo);
}

void SetApplicationTitle(const QString& title) { g_applicationTitle = title; }

QString ApplicationTitle() { return g_applicationTitle; }

void ShowMessage(const QString& text) {
    MessageBox(QApplication::activeWindow(), text, ApplicationTitle());
}

void ShowExceptionBox(const QString& message) {
    MessageBox(QApplication::activeWindow(), message, ApplicationTitle(), MsgButtons::Ok,
               MsgIcon::Error);
}

namespace {

// The scripted answer for a file or folder dialog, or nothing when no script runs.
std::optional<QString> ScriptedPath(ShownDialog::Kind kind, const QString& title,
                                    const QString& filter) {
    DialogScript* script = DialogScript::Current();
    if (script == nullptr) return std::nullopt;
    return DialogScriptAccess::take<QString>(*script, {kind, title, filter}).value_or(QString());
}

}  // namespace

QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& folder) {
    if (auto path = ScriptedPath(ShownDialog::Kind::OpenFile, title, filter)) return *path;
    return QFileDialog::getOpenFileName(owner, title, folder, ToQtFileFilter(filter));
}

QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& folder, const QString& fileName, ReplaceAskedBy asks) {
    const bool dialogAsks = asks == ReplaceAskedBy::Dialog;
    if (DialogScript* script = DialogScript::Current()) {
        ShownDialog dialog{ShownDialog::Kind::SaveFile, title, filter};
        dialog.asksReplace = dialogAsks;
        return DialogScriptAccess::take<QString>(*script, dialog).value_or(QString());
    }
    const QString start = folder.isEmpty() || fileName.isEmpty() ? folder + fileName
                                                                 : QDir(folder).filePath(fileName);
    return QFileDialog::getSaveFileName(
        owner, title, start, ToQtFileFilter(filter), nullptr,
        dialogAsks ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& folder) {
    if (auto path = ScriptedPath(ShownDialog::Kind::Folder, title, {})) return *path;
    return QFileDialog::getExistingDirectory(owner, title, folder);
}

void ClickOnEnter(QWidget* field, QAbstractButton* button) {
    OnKeyDown(field, [button](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        button->click();
        return true;
    });
}

void OnKeyDown(QWidget* field, std::function<bool(int key)> keyDown) {
    field->installEventFilter(new KeyDownHook(field, std::move(keyDown)));
}

int ShowModal(QDialog* form) {
    // A run inside the window's own run would end before the player answered the outer one:
    // the window is only brought to the front.
    if (ModalRun::Runs(form)) {
        if (form->isVisible()) ShowInFront(form);
        return QDialog::Rejected;
    }
    const ModalRun run(form);
    const TopMostsLowered lowered(form);
    // A window takes its modality when shown: one already shown modeless is shown anew, or its
    // loop would run with every other window still taking input.
    if (form->isVisible()) form->hide();
    DialogScript* script = DialogScript::Current();
    if (script == nullptr) {
        // Shown first, so that a window closed while it opens (a message of its opening
        // answered, then the window closed at once) is not waited for by a loop that
        // nothing would end.
        form->setResult(QDialog::Rejected);
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        if (!form->isVisible()) HideWhatQtShowedAfterAClose(form);
        return form->isVisible() ? form->exec() : form->result();
    }
    const auto act = DialogScriptAccess::take<ModalAction>(
        *script, {ShownDialog::Kind::Modal, form->objectName(), QString()});
    if (!act) return QDialog::Rejected;
    form->setResult(QDialog::Rejected);
    form->show();
    const QPointer<QDialog> alive(form);
    (*act)(form);
    if (alive == nullptr) return QDialog::Rejected;
    if (form->isVisible()) form->reject();
    return form->result();
}

void ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void TellHeldJob(QWidget* owner, const std::string& notice) {
    if (!notice.empty())
        MessageBox(owner, QString::fromStdString(notice), "Printer", MsgButtons::Ok,
                   MsgIcon::Warning);
}

void ShowPrintPreview(QWidget* owner, QPrinter& printer, const QString& name,
                      const std::function<PrintOut(QPrinter&)>& layOut,
                      const PrintProgress& progress) {
    // Qt names the preview and the file to print to after the printer's document.
    printer.setDocName(name);
    const QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(&printer, owner);
    dialog->setObjectName("PrintPreview");
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     GuardedSlot(dialog.data(), [&](QPrinter* target) {
                         PaintEveryPage(layOut(*target), *target, progress);
                     }));
    // The printer button asks for the printer as every dialog of the program is asked, and
    // a print that fails says why and leaves the preview open for another try.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* print : dialog->findChildren<QAction*>()) {
        if (print->text() != printText) continue;
        QObject::disconnect(print, &QAction::triggered, dialog, nullptr);
        QObject::connect(
            print, &QAction::triggered, dialog,
            GuardedSlot(dialog.data(), [owner, &printer, &layOut, &progress, dialog] {
                const QPrintPreviewWidget* pages = dialog->findChild<QPrintPreviewWidget*>();
                PrintDialog printers(&printer, dialog);
                printers.setObjectName("PrintDialog");
                printers.setOption(QAbstractPrintDialog::PrintCurrentPage);
                printers.setMinMax(1, std::max(1, pages->pageCount()));
                if (ShowModal(&printers) != QDialog::Accepted) return;
                const auto forget = qScopeGuard([&printer] { ForgetPrintOutChoices(printer); });
                Guarded([&] {
                    const std::string held =
                        Print(layOut(printer), printer, progress, pages->currentPage());
                    dialog->accept();
                    TellHeldJob(owner, held);
                });
            }));
    }
    ShowModal(dialog);
    delete dialog.data();
}
