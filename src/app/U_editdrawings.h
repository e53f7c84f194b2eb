#pragma once

#include <QDialog>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui_U_editdrawings.h"

// The drawings history editor over g_sDrawingsFile. Modal; when it closes after a change
// it runs DrawingsRefresh (the main window's FillDrawingsList).
class TDrawingsForm : public QDialog, public Ui::TDrawingsForm {
    Q_OBJECT
public:
    explicit TDrawingsForm(QWidget* owner = nullptr);

    bool DrawingsChanged = false;
    std::set<std::string> WeekdayNames;
    std::function<void()> DrawingsRefresh;

public slots:
    void drawsListBoxClick();
    void RzBitBtn8Click();
    void RzBitBtn9Click();
    void RzBitBtn1Click();
    void RzBitBtn4Click();
    void RzBitBtn2Click();
    void RzBitBtn7Click();
    void RzBitBtn6Click();
    void RzBitBtn5Click();
    void splitRzBitBtn1Click();
    void RzBitBtn3Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Fills the list from the lines; false (and RzEdit1 empty) when a label is no date,
    // the list then holding the lines before it. `error` says why.
    bool ListDrawings(const std::vector<std::string>& lines, std::string* error = nullptr,
                      const std::function<void()>& onRow = {});
    // ListDrawings for a command: an unreadable label reaches the exception box.
    bool RelistAfterCommand(const std::vector<std::string>& lines);
    std::vector<std::string> ReadLines() const;
    // Writes the history whole; says so and returns false when it could not.
    bool WriteLines(const std::vector<std::string>& lines);
    // False, saying why, when `line` is not a drawing of the lottery played: every reader of
    // the history would stop at it.
    bool TakesAsDrawing(const std::string& line);
    // Add and Insert: a new drawing from TAddInsertForm, placed by `place`.
    void AddDrawing(
        const std::function<bool(std::vector<std::string>&, int, const std::string&)>& place);
    void Reselect(int index);

    bool closed_ = false;
};
