#pragma once
// The window of the yearly payroll card "Bérkarton" (karton.h), opened by the payroll print
// list in its workspace (the employee table positioned on the employee). In a group print
// (`bercsopnyom`) the card prints at once and closes.

#include <QDialog>
#include <string>
#include <vector>

#include "payroll/lists/karton.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

class berkarton12 : public QDialog {
public:
    // `hiany`: what the window says while the card lacks its template's rows.
    berkarton12(std::string nev, std::vector<Sor> sorok, const std::string& hiany = {}, QWidget* parent = nullptr);
    // The card of the employee `sorsz` of the current books; a failure is told, and gives false.
    static bool run(const Decimal& sorsz, const std::string& nev, QWidget* parent = nullptr);

    QTableView* racs() const { return racs_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kilepes() const { return kilepes_; }
    QLabel* hiany() const { return hiany_; }
    // The rows as a work table (every column), for the layouts and the export.
    Result<table::Cursor> munkatabla() const;
    void nyomtat();
    Status nyomtat_azonnal();  // the group print: `berkart13` straight to the printer

private:
    std::string nev_;
    std::vector<Sor> sorok_;
    QTableView* racs_;
    shell::GridModel* modell_;
    QPushButton *nyomtatas_, *kilepes_;
    QLabel* hiany_;
};

void register_berkarton12(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
