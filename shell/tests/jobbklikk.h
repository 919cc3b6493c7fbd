#pragma once
// What a right click on a button offers where it opens a file dialog (the spreadsheet export's
// "Mentés másként"): "<the dialog's title> | <the file name it proposes>"; the dialog is
// cancelled, so nothing is written.
//
//     EXPECT_EQ(jobb_klikk_ajanlat(form.nyomtatas()), "Mentés másként | Lista_20140630.xlsx");

#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "shell/sajcontrol.h"
#include "shell/tests/widgettest.h"

namespace vexo::shell::testing {

inline std::string jobb_klikk_ajanlat(QPushButton* gomb) {
    std::string cim, nev;
    on_modal([&](QWidget* d) {
        cim = ss(d->windowTitle());
        if (auto* f = qobject_cast<QFileDialog*>(d); f && !f->selectedFiles().isEmpty())
            nev = std::filesystem::path(ss(f->selectedFiles().front())).filename().string();
        static_cast<QDialog*>(d)->reject();
    });
    QTest::mouseClick(gomb, Qt::RightButton);
    return cim + " | " + nev;
}

}  // namespace vexo::shell::testing
