#pragma once
// "Szabadság összesítő" on screen: the rows with their ticks, "Kilépettek kihagyása", the
// staff-number filter, "Mindent kijelöl", "Mindent töröl", "Nyomtatás" (a right click
// exports every row) and "Kilépés". Opened by the leave register.

#include <QDialog>

#include "payroll/reference/berszabossz.h"

class QCheckBox;
class QPushButton;
class QTableView;

namespace vexo::shell {
class GridModel;
class sajtextbox;
}  // namespace vexo::shell

namespace vexo::payroll {

class berszabossz : public QDialog {
public:
    berszabossz(Berszabossz& model, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    shell::GridModel* rows() const { return rows_; }
    QCheckBox* kilepettek() const { return leavers_; }
    shell::sajtextbox* torzsszam() const { return filter_; }
    QPushButton* kijelol() const { return all_; }
    QPushButton* torol() const { return none_; }
    QPushButton* nyomtatas() const { return print_; }
    QPushButton* kilepes() const { return kilepes_; }

    void print();
    void export_all();

private:
    void reload();

    Berszabossz& model_;
    QTableView* grid_;
    shell::GridModel* rows_;
    QCheckBox* leavers_;
    shell::sajtextbox* filter_;
    QPushButton* all_;
    QPushButton* none_;
    QPushButton* print_;
    QPushButton* kilepes_;
};

}  // namespace vexo::payroll
