#pragma once
// The window of the payroll summary for a period "Béradatok összesítése" (berfelli.h) with
// the list print window of the program (`nyomtato`).

#include <QDialog>
#include <functional>
#include <memory>

#include "payroll/lists/berfelli.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

// Both summaries: for a period (`berfelli_2`, with its two month lists) and in monthly
// breakdown (`berfel12_2`, twelve month columns and its three display options), after the
// model's kind.
class berfelli_2 : public QDialog {
public:
    berfelli_2(std::unique_ptr<Berfelli> model, shell::Prompter& p, QWidget* parent = nullptr);
    static void run(Berfelli::Fajta fajta, QWidget* parent = nullptr);

    Berfelli& model() { return *model_; }
    QComboBox* tol() const { return tol_; }
    QComboBox* ig() const { return ig_; }
    QTableView* osszesito() const { return racs_; }
    QTableView* dolgozok() const { return dolgozok_; }
    QCheckBox* opcio(int i) const { return opcio_[i]; }
    QCheckBox* havi_opcio(int i) const { return havi_[i]; }  // rounding, payable, quarterly monthly
    QPushButton* kiva() const { return kiva_; }  // "<yy>KIVA" from 2013, "1212 exp." before
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kilepes() const { return kilepes_; }
    // Shown while the summary lacks its template's rows.
    QLabel* hiany() const { return hiany_; }
    // "Nyomtatás": the print window over the shown rows.
    void nyomtat();
    // Shows the model's display options again and rebuilds (after a return changed them).
    void frissit();

private:
    void epit();

    std::unique_ptr<Berfelli> model_;
    shell::Prompter& p_;
    QComboBox *tol_, *ig_;
    QTableView *racs_, *dolgozok_;
    shell::GridModel *sorok_, *dsorok_;
    shell::sajtextbox* szuro_;
    std::string szuro_szoveg_;
    QCheckBox* opcio_[4];
    QCheckBox* havi_[3] = {nullptr, nullptr, nullptr};
    QPushButton* kiva_ = nullptr;
    int nyomtatasi_honap_ = 1;
    QPushButton *kijelol_, *torol_, *nyomtatas_, *kilepes_;
    QLabel* hiany_ = nullptr;
};

// The returns the monthly summary runs from its buttons: the KIVA return of the year (2019 to
// 2022) and the vocational-training contribution return (2012). Their library sets them when
// it registers; a button whose return is not set stays disabled.
struct Bevallasok {
    std::function<void(berfelli_2&)> kiva, szakkepzes;
};
Bevallasok& bevallasok();

// Registers `berfelli_2` and `berfel12_2`.
void register_berfelli_2(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
