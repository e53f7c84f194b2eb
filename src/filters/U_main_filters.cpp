// The main window's Setup 2 panel: the filter grids over table Filters.
#include <QTabWidget>

#include "app/DataMod.h"
#include "app/U_main.h"

void TfrmMaim::RzPageControl2Change() {
    // Without the main database the grids stay empty; its failure was reported already.
    if (DataMod == nullptr || !DataMod->daConnect.Connected()) return;
    const char* sql = nullptr;
    switch (ui->RzPageControl2->currentIndex()) {
        case 0:
            sql = "Select * from Filters where Condition_Type = '1'";
            break;
        case 1:
            sql = "Select * from Filters where Condition_Type = '2' or Condition_Type = '3'";
            break;
        default:
            return;
    }
    DataMod->QueFilters.Close();
    DataMod->QueFilters.SetSQL(sql);
    DataMod->QueFilters.Open();
}

void TfrmMaim::BuildDefaultConditions(int /*n*/) {
    // Deriving the conditions from the last drawings comes with the filter definitions.
    ui->RzPageControl2->setCurrentIndex(0);
}
