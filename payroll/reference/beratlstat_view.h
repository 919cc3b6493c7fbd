#pragma once
// "Átlagos statisztikai létszám" on screen: the work table in a grid (the summary row bold on a
// tinted background), the notes, and "Nyomtatás" (a right click exports every row),
// "Mindent kijelöl", "Mindent töröl" and "Kilépés". Help topic 26 while it is open.
//
//     forms().open("beratlstat");

#include <QDialog>

#include "payroll/reference/beratlstat.h"

class QPushButton;
class QTableView;

namespace vexo::shell {
class GridModel;
}

namespace vexo::payroll {

class beratlstat : public QDialog {
public:
    beratlstat(Beratlstat& model, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    shell::GridModel* rows() const { return rows_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kijelol() const { return kijelol_; }
    QPushButton* torol() const { return torol_; }
    QPushButton* kilepes() const { return kilepes_; }

    void print();
    void export_all();

private:
    void changed();

    Beratlstat& model_;
    QTableView* grid_;
    shell::GridModel* rows_;
    QPushButton* nyomtatas_;
    QPushButton* kijelol_;
    QPushButton* torol_;
    QPushButton* kilepes_;
};

}  // namespace vexo::payroll
