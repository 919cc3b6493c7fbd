#pragma once
// "Távolléti díj korrekció számítása" on screen: the employee's 18 month rows (the reference
// period bold on light yellow, the previous year's months in grey), the sums, ratios (green
// below their threshold, red and bold at or above it) and corrections, the basic and the
// corrected fee, "Frissít" (Enter) and "Vissza" (Esc), the only way out.

#include <QDialog>
#include <string>

#include "payroll/reference/bertavdijkorr.h"

class QLabel;
class QPushButton;
class QTableView;

namespace vexo::shell {
class GridModel;
class sajtextbox;
}  // namespace vexo::shell

namespace vexo::payroll {

class bertavdijkorr : public QDialog {
public:
    bertavdijkorr(Bertavdijkorr& model, shell::Prompter& prompter, QWidget* parent = nullptr);
    // Opens the form on the caller's month rows and waits; the fee "Vissza" hands back.
    static Decimal run(table::Cursor& tavdijkorr, const TavdijEmployee& employee, int ev, int honapx,
                       Decimal havioraoszto, Decimal akttavdijo, QWidget* parent = nullptr);

    Decimal fee() const { return fee_; }
    shell::GridModel* rows() const { return rows_; }
    shell::sajtextbox* box(const std::string& name) const;
    QPushButton* frissit() const { return frissit_; }
    QPushButton* vissza() const { return vissza_; }

    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    void recompute();
    void colour_ratios();

    Bertavdijkorr& model_;
    shell::Prompter& prompter_;
    shell::GridModel* rows_;
    QTableView* grid_;
    QPushButton* frissit_;
    QPushButton* vissza_;
    Decimal fee_;
    bool told_ = false;  // the missing entry date was told once on opening
};

}  // namespace vexo::payroll
