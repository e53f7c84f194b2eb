// The main window's opener of the prediction window.
#include <QComboBox>

#include "app/U_main.h"
#include "platform/gui/Dialogs.h"
#include "prediction/U_predictionform.h"

void TfrmMaim::BttPredictionClick() {
    // With 50 or fewer labels in the drawings combo box, the window does not open and the user is
    // told to import drawings.
    if (ui->ComboDrawndata->count() <= 50) {
        MessageBox(this,
                   "The lottery drawings data is empty, please import the lottery drawings "
                   "results. \nMinimum 50 entries required for drawings results.",
                   "Information", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // This call makes the window, shows it modally and then deletes it. The destructor clears the
    // global, and so does the line below.
    PredictionForm = new TPredictionForm(this);
    ShowModal(PredictionForm);
    delete PredictionForm;
    PredictionForm = nullptr;
}
