#pragma once

// Every message box, question, file dialog and modal window of the program goes through
// here, so that a test can script the answers (DialogScript) and read exactly what a
// user would have seen. Without a script the real Qt dialogs are shown.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/gui/PrintJob.h"

class QAbstractButton;
class QWidget;
class QDialog;
class QPrinter;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

// A message box with the given caption, icon and buttons. `defaultNo` makes No (or
// Cancel) the default button.
MsgResult MessageBox(QWidget* owner, const QString& text, const QString& caption,
                     MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     bool defaultNo = false);

// The class library's plain message: OK only, the application title as caption.
void ShowMessage(const QString& text);

// The application title: the caption of ShowMessage and of the exception box. The window
// system is not told of it, so that it shows every window's title alone.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Who asks before a save replaces a file: the save dialog, about the name typed, or its
// caller, about the file it writes (the name may get its extension after the dialog), so
// that a save asks once.
enum class ReplaceAskedBy { Dialog, Caller };

// File dialogs. `filter` uses the "Txt File(*.txt)|*.txt|All(*.*)|*.*" form. An empty
// result means cancelled.
QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& folder = {});
QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& folder = {}, const QString& fileName = {},
                        ReplaceAskedBy asks = ReplaceAskedBy::Dialog);
QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& folder = {});

// The "Desc(*.ext)|*.ext" form of a filter in Qt's "Desc (*.ext);;..." form.
QString ToQtFileFilter(const QString& filter);

// Shows `form` modally and returns its result (QDialog::Accepted or Rejected). The form
// may be deleted while it is up (with its owner): the result is then Rejected. A form shown
// modeless before becomes modal; a form that ShowModal already runs is only brought to the
// front, and the inner call returns Rejected at once.
int ShowModal(QDialog* form);

// Shows a modeless window the user opens, or shows again: a minimised one restored (a maximised
// one stays maximised), above the others and active, so that its keys go to it.
void ShowInFront(QWidget* window);

// Tells `notice`, what Print gives of a job that the printer took but holds, unless empty.
void TellHeldJob(QWidget* owner, const std::string& notice);

// The print preview (object name "PrintPreview") of the print-out `name` that `layOut` lays
// out on `printer`, shown modally, its pages painted under `progress`; its title and the file
// its print dialog offers to print to are named after the print-out. It is made on the heap, so
// that an owner closed while it is up takes it along. Its printer button asks for the printer,
// the pages (the one on screen among them) and the copies, prints them and closes the
// preview; a print that fails says why and leaves the preview open for another try.
void ShowPrintPreview(QWidget* owner, QPrinter& printer, const QString& name,
                      const std::function<PrintOut(QPrinter&)>& layOut,
                      const PrintProgress& progress = {});

// Enter in `field` clicks `button` and goes no further, so the dialog's own Enter
// handling does not press a button a second time.
void ClickOnEnter(QWidget* field, QAbstractButton* button);
// Every key pressed in `field` goes to `keyDown` first; a key it took goes no further.
void OnKeyDown(QWidget* field, std::function<bool(int key)> keyDown);

// The application's exception box: the message of an exception that reached the
// event loop, caption the application title, an error icon.
void ShowExceptionBox(const QString& message);

struct ShownDialog {
    enum class Kind { Message, OpenFile, SaveFile, Folder, Modal };
    Kind kind = Kind::Message;
    QString caption;  // message caption, dialog title, or the modal window's object name
    QString text;     // message text or file filter
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    bool asksReplace = false;  // a save dialog that asks before an existing file is replaced
};

// A script of answers for the dialogs that come next, in order. Installed while it
// lives (one at a time). A dialog that comes when no step is left is recorded in
// unexpected() and answered Cancel/No/"" so that the test can fail on it.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& answer(MsgResult result);         // next message box
    DialogScript& chooseFile(const QString& path);  // next file or folder dialog ("" = cancel)
    // Next modal window: it is shown (not run), `act` fills its fields and presses its
    // buttons; if it is still open afterwards it is rejected.
    DialogScript& onModal(std::function<void(QDialog*)> act);

    const std::vector<ShownDialog>& shown() const;  // every dialog so far, in order
    QStringList messages() const;                   // the texts of the message boxes so far
    const std::vector<ShownDialog>& unexpected() const;
    bool allUsed() const;  // every step was consumed

    static DialogScript* Current();

private:
    friend struct DialogScriptAccess;
    struct Impl;
    Impl* impl_;
};
