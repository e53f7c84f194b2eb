#pragma once

#include <QDialog>

namespace Ui {
class TaboutForm;
}

// The About window: the program name and the addresses of the main window's settings.
class TaboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TaboutForm(QWidget* parent = nullptr);
    ~TaboutForm() override;

    Ui::TaboutForm* ui;

public slots:
    void FormShow();
    void BitBtnOkClick();
    void Label5Click();
    void Label7Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TaboutForm* aboutForm;
